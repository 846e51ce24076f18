#pragma once
// Ease: the shape of a tween's progress over its duration (Robert Penner's
// easing equations). Every ease maps 0 to exactly 0 and 1 to exactly 1, so a
// tween always lands on its end value; Back and Elastic overshoot between.

namespace Engine {

enum class Ease : int {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InSine = 7,
    OutSine = 8,
    InOutSine = 9,
    InBack = 10,
    OutBack = 11,
    InOutBack = 12,
    InBounce = 13,
    OutBounce = 14,
    InOutBounce = 15,
    InElastic = 16,
    OutElastic = 17,
};

// What a tween uses when nothing else is set: a quick start that settles
// softly, the usual choice for interface motion.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for linear progress `t`; `t` is clamped to 0..1.
[[nodiscard]] float Evaluate(Ease ease, float t);

}  // namespace Engine
