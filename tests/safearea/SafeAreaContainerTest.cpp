/*
 * Checks that a container stretches over its parent and insets the sides it follows by the
 * screen's unsafe area, converted from pixels to canvas units. Settings and screen changes take
 * effect when a frame is run, so most tests change something, call Frame and then read the
 * offsets. A CanvasChangeDetector on the root canvas reports changes of screen or scale. Without a
 * canvas, with an invalid result or while disabled, the container keeps its previous rectangle.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "safearea/CanvasChangeDetector.h"
#include "safearea/SafeAreaContainer.h"
#include "tests/safearea/SafeAreaFixture.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using QModules::SafeArea::CanvasChangeDetector;
using QModules::SafeArea::SafeAreaContainer;

class SafeAreaContainerTest : public SafeAreaTesting::SafeAreaTest {
protected:
    // A container following the bottom and top sides, on a parent that does
    // not cover the screen at first (the container must stretch over it).
    SafeAreaContainer& MakeContainer(Engine::GameObject& parent) {
        Engine::GameObject& object = scene().CreateGameObject("Safe Area", &parent.transform());
        auto& rect = object.AddComponent<Engine::UI::RectTransform>();
        // A small fixed size makes it visible whether the container has stretched or has been left
        // untouched.
        rect.sizeDelta({10, 10});
        auto& container = object.AddComponent<SafeAreaContainer>();
        container.hasBottomSafeArea(true);
        container.hasTopSafeArea(true);
        runtime.Frame();  // settings apply at the next frame step
        return container;
    }

    static Rect RectOf(const SafeAreaContainer& container) {
        return Engine::UI::RectTransform::Of(container.gameObject()).rect();
    }

    // Insets from the left and bottom appear as positive offsetMin, those from the right and top
    // as negative offsetMax. With the anchors at the parent's corners, the offsets alone describe
    // the margins.
    static void ExpectInsets(const SafeAreaContainer& container, Vector2 offsetMin, Vector2 offsetMax) {
        const auto& rect = Engine::UI::RectTransform::Of(container.gameObject());
        EXPECT_EQ(rect.anchorMin(), Vector2(0, 0));
        EXPECT_EQ(rect.anchorMax(), Vector2(1, 1));
        EXPECT_FLOAT_EQ(rect.offsetMin().x, offsetMin.x);
        EXPECT_FLOAT_EQ(rect.offsetMin().y, offsetMin.y);
        EXPECT_FLOAT_EQ(rect.offsetMax().x, offsetMax.x);
        EXPECT_FLOAT_EQ(rect.offsetMax().y, offsetMax.y);
    }
};

TEST_F(SafeAreaContainerTest, InsetsTheFollowedSidesInCanvasUnits) {
    SafeAreaContainer& container = MakeContainer(canvasObject);
    ExpectInsets(container, {0, 20}, {0, -30});
    EXPECT_FLOAT_EQ(RectOf(container).height, 800 - 50);
    EXPECT_FLOAT_EQ(RectOf(container).width, 360);
    // The detector was put on the root canvas.
    EXPECT_NE(canvasObject.GetComponent<CanvasChangeDetector>(), nullptr);

    // Unfollowed sides stay at 0 even with margins.
    container.minLeftMargin(15);
    runtime.Frame();
    ExpectInsets(container, {0, 20}, {0, -30});
}

TEST_F(SafeAreaContainerTest, MinimumAndExtraMarginsShapeAFollowedSide) {
    SafeAreaContainer& container = MakeContainer(canvasObject);
    // The minimum replaces the unsafe 30 only because it is larger. The extra margin is added
    // after that choice, so the top becomes max(30, 40) + 5 = 45, while the bottom stays at
    // max(20, 10) = 20.
    container.minTopMargin(40);
    runtime.Frame();
    EXPECT_FLOAT_EQ(container.offset().top, 40);
    container.addTopMargin(5);
    container.minBottomMargin(10);  // below the unsafe 20: no effect
    runtime.Frame();
    EXPECT_FLOAT_EQ(container.offset().top, 45);
    ExpectInsets(container, {0, 20}, {0, -45});
}

TEST_F(SafeAreaContainerTest, TurningTheDeviceMovesTheInsetsWithinAFrame) {
    SafeAreaContainer& container = MakeContainer(canvasObject);
    container.hasLeftSafeArea(true);
    container.hasRightSafeArea(true);
    runtime.Frame();

    int changes = 0;
    CanvasChangeDetector::GetDetector(canvas).OnChanged().AddListener([&changes] { ++changes; });
    // An idle frame must report nothing. This also makes sure that changes counted later come from
    // the turn and not from setting up.
    runtime.Frame();
    EXPECT_EQ(changes, 0);

    // Landscape with the notch on the left and the home indicator below.
    Simulate(SafeAreaTesting::Phone(2400, 1080, Rect{90, 45, 2250, 1035}));
    runtime.Frame();
    // One turn may be reported more than once, so only a lower bound is checked.
    EXPECT_GE(changes, 1);
    ExpectInsets(container, {30, 15}, {-20, 0});
    EXPECT_FLOAT_EQ(RectOf(container).width, 800 - 50);
}

TEST_F(SafeAreaContainerTest, AScaleFactorChangeIsAChangeToo) {
    SafeAreaContainer& container = MakeContainer(canvasObject);
    runtime.Frame();
    // The unsafe pixels stay the same, but each unit now spans 2 of them instead of 3: 60 / 2 = 30
    // at the bottom and 90 / 2 = 45 at the top.
    canvas.scaleFactor(2.0f);
    runtime.Frame();
    runtime.Frame();
    ExpectInsets(container, {0, 30}, {0, -45});
}

TEST_F(SafeAreaContainerTest, AContainerOutsideEveryCanvasWaitsUntilItIsPutUnderOne) {
    Engine::GameObject& loose = scene().CreateGameObject("loose");
    SafeAreaContainer& container = MakeContainer(loose);
    runtime.Frame();
    EXPECT_EQ(container.rootCanvas(), nullptr);
    // With no canvas there is no ratio of units to pixels, so the rectangle keeps its original 10
    // x 10 size.
    EXPECT_EQ(Engine::UI::RectTransform::Of(container.gameObject()).sizeDelta(), Vector2(10, 10));

    loose.transform().SetParent(&canvasObject.transform(), false);
    // The new parent is stretched over the whole canvas, so the container's margins come out the
    // same as directly under the canvas.
    Engine::UI::RectTransform::Of(loose).anchorMin({0, 0});
    Engine::UI::RectTransform::Of(loose).anchorMax({1, 1});
    Engine::UI::RectTransform::Of(loose).sizeDelta({0, 0});
    runtime.Frame();
    EXPECT_EQ(container.rootCanvas(), &canvas);
    ExpectInsets(container, {0, 20}, {0, -30});
}

TEST_F(SafeAreaContainerTest, NotANumberInsetsFromAZeroScaleAreNotApplied) {
    SafeAreaContainer& container = MakeContainer(canvasObject);
    runtime.Frame();
    // A flattened canvas makes the ratio of units to pixels 0 / 0.
    container.hasLeftSafeArea(true);
    canvasObject.transform().localScale({0, 0, 1});
    // Forces a recalculation while the scale is zero. The result is discarded as a whole, so the
    // earlier valid insets remain, including those of the top and bottom.
    container.SetDirty();
    runtime.Frame();
    EXPECT_TRUE(container.offset().IsValid());
    ExpectInsets(container, {0, 20}, {0, -30});
}

TEST_F(SafeAreaContainerTest, ADisabledContainerNoLongerFollows) {
    SafeAreaContainer& container = MakeContainer(canvasObject);
    runtime.Frame();
    container.enabled(false);
    // Both the safe area and the scale change while the container is off. Either would move the
    // insets if it were still listening.
    Simulate(SafeAreaTesting::Phone(1080, 2400, Rect{0, 0, 1080, 2400}));
    canvas.scaleFactor(2.0f);
    runtime.Frame();
    runtime.Frame();
    ExpectInsets(container, {0, 20}, {0, -30});

    // Enabling applies the current state at once, without a frame in between. The safe area now
    // fills the screen, so the missed changes bring both insets to 0.
    container.enabled(true);
    ExpectInsets(container, {0, 0}, {0, 0});
}

}  // namespace
