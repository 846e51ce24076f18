#pragma once
// Conversions between the engine's vectors and Box2D's.

#include <box2d/b2_math.h>

#include "engine/core/Math.h"

namespace Engine::detail {

[[nodiscard]] inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
[[nodiscard]] inline Vector2 ToVector2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace Engine::detail
