#include "game/presentation/hud/HudTransform.h"

#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace GameTemplate::Scripts::Gameplay::UI {
namespace {

// The screen's size for the camera's projection, read once a frame for all
// the bars: it only changes between frames, and reading it is costly enough
// to matter with a bar over every enemy of a crowd.
Engine::Vector2 ScreenSizeThisFrame(const Engine::Render::Camera& camera) {
    static int cameraId = 0;  // instance ids start at 1 and are never reused
    static std::int64_t frame = -1;
    static Engine::Vector2 size;
    if (camera.GetInstanceID() != cameraId || Engine::Time::frameCount() != frame) {
        cameraId = camera.GetInstanceID();
        frame = Engine::Time::frameCount();
        size = {static_cast<float>(Engine::Render::Screen::width()), static_cast<float>(Engine::Render::Screen::height())};
    }
    return size;
}

}  // namespace

void HudTransform::LateUpdate() {
    const GameTemplate::Gameplay::IHudTarget* target = _hudTarget.get();
    const Engine::Render::Camera* camera = Engine::Render::Camera::main();
    if (target == nullptr || camera == nullptr) return;
    const Engine::Vector3 screen = camera->view(ScreenSizeThisFrame(*camera)).WorldToScreen(target->Position());
    // The offset counts in the units of the bar's canvas, like the bar's size,
    // so bar and gap keep their proportions at every screen size.
    const float offset = target->Offset() * transform().lossyScale().y;
    transform().position({screen.x, screen.y + offset, 0.0f});
}

}  // namespace GameTemplate::Scripts::Gameplay::UI
