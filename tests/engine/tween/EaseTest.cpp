/*
 * Compares the easing function with a table of known curve values. Each row names an ease and what
 * it should return at a quarter, half and three quarters of the way, and one loop runs the same
 * checks on each row. A new row is tested without further code.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using Engine::Ease;

// Results may leave the range 0 to 1: InBack gives about -0.088 at half.
struct Sample {
    Ease ease;
    float quarter;
    float half;
    float threeQuarters;
};

// Reference values from Penner's equations, computed apart from the engine.
constexpr Sample kSamples[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
    {Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
    {Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
    {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
    {Ease::InOutBack, -0.0996818f, 0.5f, 1.0996818f},
    {Ease::InBounce, 0.0273438f, 0.234375f, 0.5273438f},
    {Ease::OutBounce, 0.4726562f, 0.765625f, 0.9726562f},
    {Ease::InOutBounce, 0.1171875f, 0.5f, 0.8828125f},
    {Ease::InElastic, -0.0055243f, -0.015625f, 0.0883883f},
    {Ease::OutElastic, 0.9116117f, 1.015625f, 1.0055243f},
};

TEST(EaseTest, FollowsPennersEquationsAndIsExactAtBothEnds) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(static_cast<int>(sample.ease));
        // The ends are compared without tolerance, so that a finished tween lands on its end
        // value. In between, rounding is allowed for: InQuad at 0.25 is 0.25 * 0.25 = 0.0625,
        // within 1e-5.
        EXPECT_EQ(Engine::Evaluate(sample.ease, 0.0f), 0.0f);
        EXPECT_EQ(Engine::Evaluate(sample.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Engine::Evaluate(sample.ease, 0.25f), sample.quarter, 1e-5f);
        EXPECT_NEAR(Engine::Evaluate(sample.ease, 0.5f), sample.half, 1e-5f);
        EXPECT_NEAR(Engine::Evaluate(sample.ease, 0.75f), sample.threeQuarters, 1e-5f);
        // Progress outside the tween's span is clamped, not extrapolated.
        EXPECT_EQ(Engine::Evaluate(sample.ease, -0.5f), 0.0f);
        EXPECT_EQ(Engine::Evaluate(sample.ease, 1.5f), 1.0f);
    }
}

}  // namespace
