/*
 * Copies the target's hit points to the slider as a fraction.
 */
#include "game/presentation/hud/HudHp.h"

namespace GameTemplate::Gameplay::UI::BotsHUD {

void HudHp::SetTarget(IHpBarTarget* target) {
    _target = target;
    if (Engine::UI::Slider* slider = _hpSlider.get()) slider->gameObject().SetActive(target != nullptr);
    // Fills the slider at once, so a reused bar does not show its former target's fraction until
    // the next frame.
    Update();
}

void HudHp::Update() {
    Engine::UI::Slider* slider = _hpSlider.get();
    const IHpBarTarget* target = _target.get();
    if (slider == nullptr || target == nullptr) return;
    const float maxHp = target->MaxHp();
    // 30 of 120 gives 0.25.
    slider->value(maxHp > 0.0f ? target->Hp() / maxHp : 0.0f);
}

}  // namespace GameTemplate::Gameplay::UI::BotsHUD
