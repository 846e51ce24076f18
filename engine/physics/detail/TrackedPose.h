#pragma once
// TrackedPose: the world pose of a transform (x, y, angle about z) as it was
// when a body last read or wrote it.

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine::detail {

// Difference of two angles in degrees, folded into -180..180.
[[nodiscard]] inline float AngleDelta(float a, float b) { return std::remainder(a - b, 360.0f); }

// A transform is compared exactly with its last reading: any difference is
// a move by the game. A body is compared with a tolerance: writing a pose
// into a transform and reading it back passes through the float rounding of
// the parents, and a body that has not really moved should not rewrite it.
struct TrackedPose {
    static constexpr float kPositionTolerance = 1e-5f;
    static constexpr float kAngleTolerance = 1e-4f;  // degrees

    Vector2 position;
    float angle = 0.0f;

    [[nodiscard]] static TrackedPose Of(const Transform& transform) {
        return {transform.position().xy(), transform.angle()};
    }
    bool operator==(const TrackedPose&) const = default;
    [[nodiscard]] bool Near(const TrackedPose& other) const {
        return std::fabs(position.x - other.position.x) <= kPositionTolerance &&
               std::fabs(position.y - other.position.y) <= kPositionTolerance &&
               std::fabs(AngleDelta(angle, other.angle)) <= kAngleTolerance;
    }
};

}  // namespace Engine::detail
