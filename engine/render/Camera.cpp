/*
 * Converts points between the world, screen pixels and draw-list pixels, and keeps the camera
 * entered in the render system's world while it is enabled. Camera::view copies the transform's
 * pose, the orthographic size and a screen size into a CameraView; the conversions work on that
 * snapshot, so later camera moves do not affect it.
 */
#include "engine/render/Camera.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldRenderer.h"

namespace Engine::Render {

Vector3 CameraView::WorldToScreen(Vector3 world) const {
    // An unrolled camera (no shake) leaves the offset as it is; the full
    // product would differ in the sign of a zero at most.
    const bool turns = rotation.x != 0.0f || rotation.y != 0.0f || rotation.z != 0.0f;
    const Vector3 offset = world - position;
    const Vector3 local = turns ? rotation.Inverse() * offset : offset;
    const float ppu = pixelsPerUnit();
    // With orthographicSize 5 and a 1080 x 2340 screen, one unit is 234 pixels, so a point one
    // unit right of the centre lands at x = 774.
    return {screenSize.x * 0.5f + local.x * ppu, screenSize.y * 0.5f + local.y * ppu, local.z};
}

Vector3 CameraView::ScreenToWorld(Vector3 screen) const {
    const float ppu = pixelsPerUnit();
    const Vector3 local{(screen.x - screenSize.x * 0.5f) / ppu, (screen.y - screenSize.y * 0.5f) / ppu, screen.z};
    // Undoes WorldToScreen in reverse order: the rotation comes first, then the position.
    return position + rotation * local;
}

Vector2 CameraView::WorldToDrawList(Vector3 world) const {
    const Vector3 screen = WorldToScreen(world);
    return {screen.x, screenSize.y - screen.y};
}

Camera* Camera::main() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->System<RenderSystem>().world().mainCamera() : nullptr;
}

void Camera::orthographicSize(float halfHeight) {
    // Written as a negation so that NaN is refused too; pixelsPerUnit divides by this value.
    if (!(halfHeight > 0.0f)) throw std::invalid_argument("orthographicSize must be greater than 0");
    m_orthographicSize = halfHeight;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

int Camera::pixelWidth() const { return Screen::width(); }

int Camera::pixelHeight() const { return Screen::height(); }

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const CameraView projection = view();
    // The projection is orthographic, so the direction is the camera's forward axis whatever the
    // point; only the origin differs.
    return {projection.ScreenToWorld(Vector3(screen)), projection.rotation * Vector3{0.0f, 0.0f, 1.0f}};
}

CameraView Camera::view() const {
    return view({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

CameraView Camera::view(Vector2 screenSize) const {
    return {transform().position(), transform().rotation(), m_orthographicSize, screenSize};
}

void Camera::OnEnable() { Runtime::Current().System<RenderSystem>().world().AddCamera(*this); }

void Camera::OnDisable() { Runtime::Current().System<RenderSystem>().world().RemoveCamera(*this); }

}  // namespace Engine::Render
