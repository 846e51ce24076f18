#include "game/presentation/hud/HudTransform.h"

#include "engine/render/Camera.h"

namespace GameTemplate::Scripts::Gameplay::UI {

void HudTransform::LateUpdate() {
    const GameTemplate::Gameplay::IHudTarget* target = _hudTarget.get();
    const Engine::Render::Camera* camera = Engine::Render::Camera::main();
    if (target == nullptr || camera == nullptr) return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(target->Position());
    // The offset counts in the units of the bar's canvas, like the bar's size,
    // so bar and gap keep their proportions at every screen size.
    const float offset = target->Offset() * transform().lossyScale().y;
    transform().position({screen.x, screen.y + offset, 0.0f});
}

}  // namespace GameTemplate::Scripts::Gameplay::UI
