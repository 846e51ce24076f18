#pragma once
// HudHp: the hit-point slider of a bar. Every frame the slider shows the
// target's Hp / MaxHp (0 while MaxHp is 0 or less). A bar without a target
// (its unit has no hit points to show) hides its slider until it gets one.
// The slider is a borrowed part of the bar.

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "game/core/units/IHpBarTarget.h"

namespace GameTemplate::Gameplay::UI::BotsHUD {

struct HudHpDef {
    // Not on the object of the HudHp itself, which would stop with it.
    Engine::UI::Slider* hpSlider = nullptr;
};

class HudHp final : public Engine::Component {
public:
    explicit HudHp(HudHpDef def = {}) : _hpSlider(def.hpSlider) {}

    // Borrowed; nullptr clears it.
    void SetTarget(IHpBarTarget* target);

protected:
    void Update() override;

private:
    Engine::WeakRef<Engine::UI::Slider> _hpSlider;
    Engine::WeakRef<IHpBarTarget> _target;
};

}  // namespace GameTemplate::Gameplay::UI::BotsHUD
