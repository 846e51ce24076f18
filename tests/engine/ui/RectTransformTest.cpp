/*
 * Checks how a rectangle follows from its parent's rectangle, its anchors, pivot, anchored
 * position and size delta, and how later changes reach it. The fixture supplies a 200 by 100
 * parent centred on its pivot, and the expected numbers for the children start from that. Changes
 * come from the parent, from the plain transform and from re-parenting, and reads must reflect
 * them. Further tests cover world corners and the mapping of screen points.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::GameObject;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;

// Counts the notifications its object's rectangle sends.
class DimensionsListener : public Engine::Component, public Engine::UI::IRectTransformListener {
public:
    void OnRectTransformDimensionsChange() override { ++count; }
    int count = 0;
};

class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() : parentObject(scene().CreateGameObject("parent")) {
        // There is no rectangle above this one, so its size is the size delta itself.
        parent().sizeDelta({200, 100});  // rect (-100, -50) to (100, 50)
    }

    Engine::Scene& scene() { return runtime.scenes().activeScene(); }
    // The tests never add the component by hand; Of yields a usable rectangle for an object
    // created plain.
    RectTransform& parent() { return RectTransform::Of(parentObject); }
    GameObject& MakeChild() { return scene().CreateGameObject("child", &parentObject.transform()); }

    // Must stay declared before parentObject, whose initialiser calls scene() and so needs a
    // runtime that is already built.
    Engine::Runtime runtime;
    GameObject& parentObject;
};

// One placement with its expected outcome. The expected local position is where the child's pivot
// lies, measured from the parent's pivot; the expected rectangle is measured from the child's own
// pivot.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Vector2 expectedLocalPosition;
    Rect expectedRect;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    // The size is the anchor span times the parent's size plus the size delta: "stretched with
    // margins" gives 200 - 20 = 180 by 100 - 10 = 90. The pivot lies at the anchor point plus the
    // anchored position: for "top left" that is (-100, 50) + (10, -5) = (-90, 45), and as the
    // pivot is the top left corner, the rectangle reaches down to y = -20.
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {0, 0}, {-25, -10, 50, 20}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}},
        {"top left", {0, 1}, {0, 1}, {0, 1}, {10, -5}, {50, 20}, {-90, 45}, {0, -20, 50, 20}},
        {"bottom right", {1, 0}, {1, 0}, {1, 0}, {-10, 5}, {30, 30}, {90, -45}, {-30, 0, 30, 30}},
        {"horizontal band", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {0, 40}, {0, 10}, {-100, 0, 200, 40}},
        {"inner quarter", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0}, {-50, -25}, {0, 0, 100, 50}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = RectTransform::Of(MakeChild());
        rect.anchorMin(c.anchorMin);
        rect.anchorMax(c.anchorMax);
        rect.pivot(c.pivot);
        rect.anchoredPosition(c.anchoredPosition);
        rect.sizeDelta(c.sizeDelta);
        EXPECT_EQ(rect.rect(), c.expectedRect);
        EXPECT_EQ(Vector2(rect.transform().localPosition()), c.expectedLocalPosition);
    }
}

TEST_F(RectTransformTest, OffsetsSizesAndWorldCorners) {
    parent().anchoredPosition({300, 400});  // the parent spans (200, 350) to (400, 450)
    RectTransform& rect = RectTransform::Of(MakeChild());
    rect.anchorMin({0, 0});
    rect.anchorMax({1, 1});
    // The offsets are distances from the anchors to the corners. With the anchors on the parent's
    // corners, the bottom left is (200 + 20, 350 + 30) and the top right (400 - 5, 450 - 5).
    rect.offsetMin({20, 30});
    rect.offsetMax({-5, -5});
    EXPECT_EQ(rect.offsetMin(), Vector2(20, 30));
    EXPECT_EQ(rect.offsetMax(), Vector2(-5, -5));
    const auto corners = rect.GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(220, 380));
    EXPECT_EQ(corners[2], Vector3(395, 445));

    // The anchors keep spanning the parent's 200 units, so a width of 50 has to be reached through
    // the size delta, here 50 - 200 = -150.
    rect.SetSizeWithCurrentAnchors(Engine::UI::RectAxis::Horizontal, 50);
    EXPECT_FLOAT_EQ(rect.rect().width, 50);
    EXPECT_EQ(rect.anchorMin(), Vector2(0, 0));

    rect.SetInsetAndSizeFromParentEdge(Engine::UI::RectEdge::Top, 10, 30);
    const auto placed = rect.GetWorldCorners();
    // Corner 1 is the top left and corner 0 the bottom left: 450 - 10 = 440, and 30 lower is 410.
    EXPECT_FLOAT_EQ(placed[1].y, 440);  // 10 below the parent's top
    EXPECT_FLOAT_EQ(placed[0].y, 410);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentAndAreToldWhenTheirSizeChanges) {
    GameObject& childObject = MakeChild();
    auto& listener = childObject.AddComponent<DimensionsListener>();
    RectTransform& child = RectTransform::Of(childObject);
    child.anchorMin({0, 0});
    child.anchorMax({1, 1});
    child.sizeDelta({0, 0});
    // The baseline is taken after the setup because the calls above may already have sent
    // notifications.
    const int before = listener.count;

    parent().sizeDelta({400, 100});
    EXPECT_EQ(child.rect().width, 400);
    EXPECT_EQ(listener.count, before + 1);

    parent().anchoredPosition({50, 50});  // a move changes no size
    EXPECT_EQ(child.rect().width, 400);
    EXPECT_EQ(listener.count, before + 1);

    // Re-parenting through the Transform alone is noticed on the next read.
    GameObject& other = scene().CreateGameObject("other");
    RectTransform::Of(other).sizeDelta({60, 60});
    childObject.transform().SetParent(&other.transform(), false);
    // This read has to come before the count is checked, as it is what notices the new parent and
    // sends the notification. The stretched child takes the new parent's width of 60.
    EXPECT_EQ(child.rect().width, 60);
    EXPECT_EQ(listener.count, before + 2);
}

TEST_F(RectTransformTest, ALocalPositionWrittenDirectlyBecomesTheAnchoredPosition) {
    RectTransform& rect = RectTransform::Of(MakeChild());
    rect.anchorMin({1, 1});
    rect.anchorMax({1, 1});  // anchored at the parent's top right (100, 50)
    // Measured from the anchor at (100, 50), the written position is (70 - 100, 20 - 50) = (-30,
    // -30).
    rect.transform().localPosition({70, 20, 3});
    EXPECT_EQ(rect.anchoredPosition(), Vector2(-30, -30));
    // It stays relative to the anchors when the parent grows.
    parent().sizeDelta({400, 100});
    // The parent's top right is now (200, 50), and 30 less on both axes gives (170, 20). The depth
    // takes no part in the anchoring and stays as written.
    EXPECT_EQ(Vector2(rect.transform().localPosition()), Vector2(170, 20));
    EXPECT_EQ(rect.transform().localPosition().z, 3);
}

TEST_F(RectTransformTest, ScreenPointsMapThroughScaleAndAFlattenedRectangleCatchesNothing) {
    parent().anchoredPosition({500, 500});
    parentObject.transform().localScale({2, 2, 1});  // spans (300, 400) to (700, 600)
    EXPECT_TRUE(parent().ContainsScreenPoint({690, 590}));
    EXPECT_FALSE(parent().ContainsScreenPoint({710, 500}));
    // The inverse of the placement: (700 - 500) / 2 = 100 and (600 - 500) / 2 = 50, which is the
    // parent's own top right corner.
    EXPECT_EQ(*parent().ScreenPointToLocal({700, 600}), Vector2(100, 50));

    // A zero scale cannot be inverted, so even the point at the rectangle's own position has to
    // count as a miss.
    parentObject.transform().localScale({0, 0, 1});
    EXPECT_FALSE(parent().ContainsScreenPoint({500, 500}));
}

}  // namespace
