/*
 * Maps fixed screen points to the ground. The public methods only choose a pixel position;
 * GetRaycastPoint does the rest, first finding by arithmetic where the camera's ray crosses z = 0,
 * then asking the physics world whether a collider of the layer covers that spot.
 */
#include "game/presentation/ScreenUtilities.h"


#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace GameTemplate::Scripts::Utility {
namespace {

constexpr float kMaxDistance = 1000.0f;

[[nodiscard]] float Width() { return static_cast<float>(Engine::Render::Screen::width()); }
[[nodiscard]] float Height() { return static_cast<float>(Engine::Render::Screen::height()); }
// The division is done on integers before the cast, so a width of 1081 gives 540, not 540.5.
[[nodiscard]] float HalfWidth() { return static_cast<float>(Engine::Render::Screen::width() / 2); }
[[nodiscard]] float HalfHeight() { return static_cast<float>(Engine::Render::Screen::height() / 2); }

}  // namespace

Engine::Vector3 ScreenUtilities::GetLeftWorldPosition(Engine::LayerMask groundLayer) {
    return GetRaycastPoint({0.0f, HalfHeight()}, groundLayer);
}

Engine::Vector3 ScreenUtilities::GetRightWorldPosition(Engine::LayerMask groundLayer) {
    return GetRaycastPoint({Width(), HalfHeight()}, groundLayer);
}

Engine::Vector3 ScreenUtilities::GetCenteredWorldPosition(Engine::LayerMask groundLayer) {
    return GetRaycastPoint({HalfWidth(), HalfHeight()}, groundLayer);
}

Engine::Vector3 ScreenUtilities::GetTopdWorldPosition(Engine::LayerMask groundLayer) {
    // Screen y grows upwards, so the full height is the top edge.
    return GetRaycastPoint({HalfWidth(), Height()}, groundLayer);
}

// The physics world is flat (z = 0): a ray meets its colliders where it
// crosses that plane.
Engine::Vector3 ScreenUtilities::GetRaycastPoint(Engine::Vector2 screenPosition, Engine::LayerMask layerMask) {
    const Engine::Render::Camera* camera = Engine::Render::Camera::main();
    if (camera == nullptr) return Engine::Vector3::zero();
    const Engine::Render::Ray ray = camera->ScreenPointToRay(screenPosition);
    // A ray parallel to the plane never crosses it, and would divide by zero below.
    if (ray.direction.z == 0.0f) return Engine::Vector3::zero();
    // Solves origin.z + distance * direction.z = 0: from z = -10 with direction.z = 1, the
    // distance is 10.
    const float distance = -ray.origin.z / ray.direction.z;
    // A negative distance means that the plane lies behind the ray's origin.
    if (distance < 0.0f || distance > kMaxDistance) return Engine::Vector3::zero();
    const Engine::Vector3 point = ray.origin + ray.direction * distance;
    if (Engine::Physics2D::OverlapPoint({point.x, point.y}, layerMask) == nullptr) return Engine::Vector3::zero();
    // Writes z as exactly 0, dropping any rounding error left in the computed point.
    return {point.x, point.y, 0.0f};
}

}  // namespace GameTemplate::Scripts::Utility
