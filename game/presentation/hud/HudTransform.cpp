#include "game/presentation/hud/HudTransform.h"

#include "engine/render/Camera.h"

namespace GameTemplate::Scripts::Gameplay::UI {

void HudTransform::LateUpdate() {
    const GameTemplate::Gameplay::IHudTarget* target = _hudTarget.get();
    const Engine::Render::Camera* camera = Engine::Render::Camera::main();
    if (target == nullptr || camera == nullptr) return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(target->Position());
    transform().position({screen.x, screen.y + target->Offset(), 0.0f});
}

}  // namespace GameTemplate::Scripts::Gameplay::UI
