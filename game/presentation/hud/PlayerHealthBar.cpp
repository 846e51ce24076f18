#include "game/presentation/hud/PlayerHealthBar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "events/EventBus.h"
#include "game/core/units/UnitBehaviour.h"
#include "game/player/UnitsHandler.h"
#include "game/records/PlayerHeartbeat.h"

namespace GameTemplate::Gameplay::UI {

PlayerHealthBar::PlayerHealthBar(PlayerHealthBarDef def)
    : _bar(def.bar), _label(def.label), _fill(def.fill), _healthyColor(def.healthyColor), _lowColor(def.lowColor) {}

void PlayerHealthBar::Construct(UnitsHandler* unitsHandler) { _unitsHandler = unitsHandler; }

void PlayerHealthBar::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.TryResolve<UnitsHandler>());
}

void PlayerHealthBar::Update() {
    const UnitsHandler* units = _unitsHandler.get();
    const PlayerBehaviour* player = units != nullptr ? units->PlayerBehaviour() : nullptr;
    const UnitBehaviour* unit = player != nullptr ? player->GetComponent<UnitBehaviour>() : nullptr;
    if (unit == nullptr || unit->MaxHp() <= 0.0f) return;
    const float share = std::clamp(unit->Hp() / unit->MaxHp(), 0.0f, 1.0f);
    if (Engine::UI::Slider* bar = _bar.get()) bar->value(share);
    if (Engine::UI::Text* label = _label.get()) {
        label->text(fmt::format("{:.0f} / {:.0f}", std::ceil(std::max(unit->Hp(), 0.0f)), std::ceil(unit->MaxHp())));
    }
    const bool low = unit->Hp() > 0.0f && share < kLowShare;
    if (Engine::UI::Graphic* fill = _fill.get()) fill->color(low ? _lowColor : _healthyColor);

    if (low) {
        _sinceBeat += Engine::Time::deltaTime();
        if (_sinceBeat >= kBeatPeriod) Beat();
    } else {
        // The first beat comes as soon as the hit points drop low.
        _sinceBeat = kBeatPeriod;
    }
    if (Engine::UI::Slider* bar = _bar.get()) {
        const float swell = low ? kPulse * std::max(0.0f, 1.0f - _sinceBeat / kPulseSeconds) : 0.0f;
        bar->transform().localScale({1.0f + swell, 1.0f + swell, 1.0f});
    }
}

void PlayerHealthBar::Beat() {
    _sinceBeat = 0.0f;
    QModules::EventsManager::EventBus::singleton().Send(
        QModules::EventsManager::MakeEvent<Events::Gameplay::PlayerHeartbeat>());
}

}  // namespace GameTemplate::Gameplay::UI
