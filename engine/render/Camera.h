#pragma once
// Camera: the orthographic view of the world, looking along +z.
//
// The view is centred on the camera's position and turned with its full
// rotation (a roll about z is the camera shake). orthographicSize is half
// the visible height in world units; the visible half width is that times
// the screen's aspect (width / height).
//
// Screen points here are what gameplay code handles: pixels, origin at
// the bottom left, y up, and z the distance in front of the camera along its
// forward axis. The DrawList alone uses top left, y down (CameraView maps
// to both).
//
// Camera::main() is the enabled camera on an active object that was created
// first; nullptr when there is none.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine::Render {

// A camera's projection for one output size; a plain value.
struct CameraView {
    Vector3 position;
    Quaternion rotation;
    float orthographicSize = 5.0f;
    Vector2 screenSize{1080.0f, 2340.0f};

    [[nodiscard]] float pixelsPerUnit() const { return screenSize.y / (2.0f * orthographicSize); }
    // Bottom-left screen point; z is the depth in front of the camera.
    [[nodiscard]] Vector3 WorldToScreen(Vector3 world) const;
    [[nodiscard]] Vector3 ScreenToWorld(Vector3 screen) const;
    // DrawList pixels (top left, y down).
    [[nodiscard]] Vector2 WorldToDrawList(Vector3 world) const;
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

class Camera final : public Component {
public:
    [[nodiscard]] static Camera* main();

    [[nodiscard]] float orthographicSize() const { return m_orthographicSize; }
    // Values of 0 or less are refused (std::invalid_argument).
    void orthographicSize(float halfHeight);
    [[nodiscard]] Color backgroundColor() const { return m_backgroundColor; }
    void backgroundColor(Color value) { m_backgroundColor = value; }

    // Screen width / height.
    [[nodiscard]] float aspect() const;
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;

    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorld(screen); }
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const { return view().WorldToScreen(world); }
    // The ray from the screen point (at the camera's plane) along the view.
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screen) const;

    // The projection for the Screen's size, or for an explicit output size.
    [[nodiscard]] CameraView view() const;
    [[nodiscard]] CameraView view(Vector2 screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_orthographicSize = 5.0f;
    Color m_backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
};

}  // namespace Engine::Render
