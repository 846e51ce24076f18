#pragma once
// WorldPoints: Transform::TransformPoint for a few points at once, in one
// walk up the hierarchy instead of one walk per point. Each point goes
// through the same float operations as TransformPoint, so drawing from
// these points puts every pixel where TransformPoint would; a level that
// neither rotates nor scales (most interface objects, many sprite parts)
// only adds its position, which can differ from the full product in the
// sign of a zero and nothing else.
//
// For drawing and draw order only: code that could tell a negative zero
// (an atan2 of the result) reads Transform::TransformPoint.

#include <array>
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine::Render {

template <std::size_t N>
[[nodiscard]] std::array<Vector3, N> WorldPoints(const Transform& transform, std::array<Vector3, N> points) {
    for (const Transform* level = &transform; level != nullptr; level = level->parent()) {
        const Vector3 scale = level->localScale();
        const Quaternion rotation = level->localRotation();
        const Vector3 position = level->localPosition();
        const bool scales = scale != Vector3::one();
        // Without an axis part the rotation leaves a vector as it is.
        const bool turns = rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f;
        for (Vector3& point : points) {
            Vector3 moved = scales ? Vector3::Scale(point, scale) : point;
            if (turns) moved = rotation * moved;
            point = position + moved;
        }
    }
    return points;
}

}  // namespace Engine::Render
