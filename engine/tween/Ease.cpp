/*
 * Turns linear progress into eased progress with a closed formula for each curve. Evaluate settles
 * inputs at or beyond the ends first, then switches on the ease. Nothing is kept between calls, so
 * the result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace Engine {
namespace {

constexpr float kBack = 1.70158f;                 // about 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
// Multiplied by 10t, this makes the sine repeat each time t grows by 0.3.
constexpr float kElasticPeriod = 2.0f * Mathf::PI / 3.0f;

// Four parabolas of equal curvature meet at 1/d, 2/d and 2.5/d, where both neighbours equal 1.
// Shifting t centres a parabola on its lowest point, and the added constant is the height there.
// For t = 0.5 the second applies: 0.5 - 1.5/2.75 is about -0.0455, which gives 0.0156 + 0.75 =
// 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Cube(float x) { return x * x * x; }

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are pinned rather than computed: the trigonometric and
    // exponential forms miss 0 and 1 by a rounding error.
    if (!(t > 0.0f)) return 0.0f;
    // NaN never gets here: the negated comparison above sends it to 0.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // The halves mirror each other around 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.5
        // * 0.5 * 0.5 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 0.5f * (2.0f - 2.0f * t) * (2.0f - 2.0f * t);
        case Ease::InCubic: return Cube(t);
        case Ease::OutCubic: return 1.0f - Cube(1.0f - t);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * Cube(t) : 1.0f - 0.5f * Cube(2.0f - 2.0f * t);
        case Ease::InSine: return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine: return std::sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(Mathf::PI * t));
        // Negative until t passes kBack / (kBack + 1), about 0.63.
        case Ease::InBack: return (kBack + 1.0f) * Cube(t) - kBack * t * t;
        case Ease::OutBack: return 1.0f + (kBack + 1.0f) * Cube(t - 1.0f) + kBack * (t - 1.0f) * (t - 1.0f);
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (t < 0.5f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f);
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a bounce at double speed and half height: t = 0.75 gives 0.5 * (1 +
            // OutBounce(0.5)), about 0.883.
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
        case Ease::InElastic:
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
    }
    // Reached only by a value that is no enumerator, which then moves linearly.
    return t;
}

}  // namespace Engine
