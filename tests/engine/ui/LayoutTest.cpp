/*
 * Builds small trees of rectangles under a canvas, lets layout groups size and place them, and
 * compares the outcome with numbers worked out by hand. A test creates a group, adds children
 * through Child, runs a layout pass and reads rectangles back through InParent. The pass comes
 * from a forced rebuild, a canvas update or a whole runtime frame, and it has to come before the
 * positions are read. Because y grows upwards, the first child of a vertical group has the largest
 * y.
 */
#include <gtest/gtest.h>

#include "engine/render/TextureRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::GameObject;
using Engine::Rect;
using Engine::Vector2;
using Engine::UI::LayoutElement;
using Engine::UI::LayoutUtility;
using Engine::UI::RectOffset;

class LayoutTest : public UiTesting::UiTest {
protected:
    // MakeCanvas can be called from this initialiser because the base fixture, which owns the
    // runtime and its scene, is already constructed.
    LayoutTest() : canvas(MakeCanvas()) {}

    // The rectangle starts as 10 by 10 at the origin, which differs from the laid-out results, so
    // a pass that never touched the child would show up. Only the preferred sizes are set here;
    // tests add flexible or minimum sizes through the returned element.
    LayoutElement& Child(GameObject& parent, const char* name, Vector2 preferred) {
        auto& element = MakeRect(name, parent, {0, 0}, {10, 10}).AddComponent<LayoutElement>();
        element.preferredWidth(preferred.x);
        element.preferredHeight(preferred.y);
        return element;
    }

    // The child's rectangle in its parent's space.
    static Rect InParent(GameObject& child) {
        // rect() is measured from the child's own pivot, so its local position has to be added.
        // The result counts from the parent's pivot, which MakeRect puts at the bottom left.
        const Rect r = RectOf(child).rect();
        const Vector2 at = child.transform().localPosition();
        return {r.x + at.x, r.y + at.y, r.width, r.height};
    }

    GameObject& canvas;
};

TEST_F(LayoutTest, AVerticalGroupStatesItsChildrensSizesAndStacksThemFromTheTop) {
    GameObject& column = MakeRect("column", canvas, {0, 0}, {300, 400});
    auto& group = column.AddComponent<Engine::UI::VerticalLayoutGroup>();
    group.padding(RectOffset{10, 10, 20, 20});
    group.spacing(5);
    // Without this the children would also take the spare height of the 400 unit column, and the
    // heights 30 and 50 expected below would not hold.
    group.childForceExpandHeight(false);
    GameObject& first = Child(column, "first", {100, 30}).gameObject();
    GameObject& second = Child(column, "second", {200, 50}).gameObject();

    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(column));
    // Across the stacking direction the widest child counts: 200 + 10 + 10 = 220. Along it the
    // children add up: 30 + 5 + 50 + 20 + 20 = 125.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(RectOf(column)), 220);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(RectOf(column)), 125);
    // Full inner width (width is force-expanded), preferred heights, from the top.
    EXPECT_EQ(InParent(first), Rect(10, 400 - 20 - 30, 280, 30));
    // The second child starts below the top padding, the first child and the spacing: 20 + 30 + 5
    // = 55.
    EXPECT_EQ(InParent(second), Rect(10, 400 - 55 - 50, 280, 50));

    // A fitter sizes the column to its content at the next canvas update.
    column.AddComponent<Engine::UI::ContentSizeFitter>().verticalFit(
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
    // The column shrinks from 400 to 125, so the first child must be placed again from the new
    // top: 125 - 20 - 30 = 75.
    Update();
    EXPECT_FLOAT_EQ(RectOf(column).rect().height, 125);
    EXPECT_EQ(InParent(first).y, 125 - 20 - 30);
}

TEST_F(LayoutTest, AHorizontalGroupSharesSpaceLeftOverByFlexibleSize) {
    GameObject& row = MakeRect("row", canvas, {0, 0}, {400, 50});
    auto& group = row.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    group.childForceExpandWidth(false);
    // Neither child claims a preferred width, so all 400 units are left to share in the ratio 1 to
    // 3. That gives 400 * 1 / 4 = 100 and 400 * 3 / 4 = 300, and the second child starts where the
    // first ends.
    LayoutElement& narrow = Child(row, "narrow", {-1, -1});
    narrow.flexibleWidth(1);
    LayoutElement& wide = Child(row, "wide", {-1, -1});
    wide.flexibleWidth(3);
    Update();
    EXPECT_FLOAT_EQ(RectOf(narrow.gameObject()).rect().width, 100);
    EXPECT_FLOAT_EQ(RectOf(wide.gameObject()).rect().width, 300);
    EXPECT_FLOAT_EQ(InParent(wide.gameObject()).x, 100);
}

TEST_F(LayoutTest, ALayoutElementOverridesTheImagesOwnSizeAndIgnoredChildrenAreLeftAlone) {
    GameObject& object = MakeRect("picture", canvas, {0, 0}, {10, 10});
    auto& image = object.AddComponent<Engine::UI::Image>();
    const Engine::Render::TextureId texture =
        Engine::Render::TextureRegistry::Instance().Create({900, 300, std::vector<std::uint8_t>(900 * 300 * 4)});
    image.sprite(Engine::Render::Sprite::Create(texture));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(RectOf(object)), 900);
    auto& element = object.AddComponent<LayoutElement>();
    element.preferredWidth(600);
    // The two components are combined for each axis separately: the element's 600 wins for the
    // width, while the height still comes from the 900 by 300 sprite.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(RectOf(object)), 600);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(RectOf(object)), 300);  // the element states no height
    Engine::Render::TextureRegistry::Instance().Release(texture);

    GameObject& column = MakeRect("column", canvas, {0, 0}, {100, 400});
    column.AddComponent<Engine::UI::VerticalLayoutGroup>().childForceExpandHeight(false);
    Child(column, "kept", {50, 40});
    LayoutElement& ignored = Child(column, "ignored", {50, 40});
    // An ignored child adds nothing to the preferred height, which stays 40 instead of 80, and
    // keeps the rectangle it was created with.
    ignored.ignoreLayout(true);
    Update();
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(RectOf(column)), 40);
    EXPECT_EQ(InParent(ignored.gameObject()), Rect(0, 0, 10, 10));
}

TEST_F(LayoutTest, DeactivatingAChildLaysTheGroupOutAgain) {
    GameObject& column = MakeRect("column", canvas, {0, 0}, {100, 400});
    column.AddComponent<Engine::UI::VerticalLayoutGroup>().childForceExpandHeight(false);
    GameObject& first = MakeRect("first", column, {0, 0}, {10, 10});  // no layout element: preferred 0
    // The minimum holds its room even though the preferred height is 0, so the second child's top
    // edge lies 60 below the column's top.
    first.AddComponent<LayoutElement>().minHeight(60);
    GameObject& second = Child(column, "second", {50, 40}).gameObject();
    runtime.Frame();
    EXPECT_FLOAT_EQ(InParent(second).yMax(), 400 - 60);

    // Nothing here asks for a rebuild. The deactivation itself has to make the group lay out again
    // in the next frame, which moves the second child up to 400.
    first.SetActive(false);
    runtime.Frame();
    EXPECT_FLOAT_EQ(InParent(second).yMax(), 400);
}

}  // namespace
