/*
 * Scales an object and shrinks or widens its anchors by the inverse factor, so that the drawn
 * result still covers the parent; the test checks both sides of that balance.
 */
#include <gtest/gtest.h>

#include "safearea/LayoutRectScaler.h"
#include "tests/safearea/SafeAreaFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using QModules::UIGoodies::LayoutRectScaler;

class LayoutRectScalerTest : public SafeAreaTesting::SafeAreaTest {};

TEST_F(LayoutRectScalerTest, ScaledContentsStillCoverTheParent) {
    Engine::GameObject& body = MakeChild("body", canvasObject);
    auto& scaler = body.AddComponent<LayoutRectScaler>();
    auto& rect = Engine::UI::RectTransform::Of(body);

    scaler.scale(2.0f);
    // The anchors lie at 0.5 -/+ 0.5 / scale: a scale of 2 gives 0.25 and 0.75, and 0.5 gives -0.5
    // and 1.5.
    EXPECT_EQ(rect.anchorMin(), Vector2(0.25f, 0.25f));
    EXPECT_EQ(rect.anchorMax(), Vector2(0.75f, 0.75f));
    EXPECT_EQ(rect.sizeDelta(), Vector2(0, 0));
    EXPECT_EQ(body.transform().localScale(), Vector3(2, 2, 1));
    // Half the parent's 360 x 800 units, drawn twice as large.
    EXPECT_FLOAT_EQ(rect.rect().width, 180);
    EXPECT_FLOAT_EQ(rect.rect().height, 400);

    // Writing the same value again does not touch the rectangle.
    rect.anchorMin({0.1f, 0.1f});
    scaler.scale(2.0f);
    // The hand-written 0.1 survives because an unchanged scale returns before laying out.
    EXPECT_EQ(rect.anchorMin(), Vector2(0.1f, 0.1f));

    scaler.scale(0.5f);
    EXPECT_EQ(rect.anchorMin(), Vector2(-0.5f, -0.5f));
    EXPECT_EQ(rect.anchorMax(), Vector2(1.5f, 1.5f));
    EXPECT_EQ(body.transform().localScale(), Vector3(0.5f, 0.5f, 1));
}

}  // namespace
