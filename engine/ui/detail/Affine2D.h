#pragma once
// A 2D affine map: origin + x * xAxis + y * yAxis. The interface flattens
// each object's world transform into one of these, so a mesh or a hit test
// costs two multiply-adds per point instead of a walk up the hierarchy.

#include <optional>

#include "engine/core/Math.h"

namespace Engine::UI::detail {

struct Affine2D {
    Vector2 origin;
    Vector2 xAxis{1.0f, 0.0f};
    Vector2 yAxis{0.0f, 1.0f};

    [[nodiscard]] constexpr Vector2 Apply(Vector2 p) const {
        return {origin.x + xAxis.x * p.x + yAxis.x * p.y, origin.y + xAxis.y * p.x + yAxis.y * p.y};
    }

    // None when the map flattens the plane (a zero scale somewhere above).
    [[nodiscard]] std::optional<Affine2D> Inverse() const {
        const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
        if (!(std::fabs(determinant) > 1e-12f)) return std::nullopt;
        const float inv = 1.0f / determinant;
        const Vector2 ix{yAxis.y * inv, -xAxis.y * inv};
        const Vector2 iy{-yAxis.x * inv, xAxis.x * inv};
        Affine2D inverse{{}, ix, iy};
        inverse.origin = -inverse.Apply(origin);
        return inverse;
    }
};

}  // namespace Engine::UI::detail
