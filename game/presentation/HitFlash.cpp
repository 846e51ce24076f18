/*
 * Tints a sprite on a hurt record and fades it back, driven by one countdown, `_left`. OnUnitHurt
 * refills it, Update drains it, and Apply turns what remains into a colour.
 */
#include "game/presentation/HitFlash.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "events/EventBus.h"
#include "game/records/UnitHurt.h"

namespace GameTemplate::Scripts::Utility {
namespace {

using QModules::EventsManager::Bind;
using QModules::EventsManager::EventBus;

}  // namespace

HitFlash::HitFlash(HitFlashDef def) : _sprite(def.sprite), _flashColor(def.flashColor), _duration(def.duration) {}

void HitFlash::OnEnable() { EventBus::singleton().AddListener(Bind<&HitFlash::OnUnitHurt>(this)); }

void HitFlash::OnDisable() {
    EventBus::singleton().RemoveListener(Bind<&HitFlash::OnUnitHurt>(this));
    // A flash cut short has to restore the resting colour here, because Update does not run while
    // disabled.
    if (_left <= 0.0f) return;
    _left = 0.0f;
    Apply();
}

float HitFlash::Strength() const { return _duration > 0.0f ? std::clamp(_left / _duration, 0.0f, 1.0f) : 0.0f; }

void HitFlash::OnUnitHurt(Events::Gameplay::UnitHurt& record) {
    if (record.unitType != GameData::UnitType::Player) return;
    const Engine::Render::SpriteRenderer* sprite = _sprite.get();
    // Saved only when no flash is running: during one the sprite is already tinted, and that tint
    // would become the resting colour.
    if (sprite != nullptr && _left <= 0.0f) _restColor = sprite->color();
    _left = _duration;
    Apply();
}

void HitFlash::Update() {
    if (_left <= 0.0f) return;
    // This may pass below zero; Strength clamps it, so the last Apply lands exactly on the resting
    // colour.
    _left -= Engine::Time::unscaledDeltaTime();
    Apply();
}

void HitFlash::Apply() {
    if (Engine::Render::SpriteRenderer* sprite = _sprite.get()) {
        // Eased out: the glow is brightest at once and fades fast.
        const float strength = Strength();
        sprite->color(Engine::Color::Lerp(_restColor, _flashColor, strength * strength));
    }
}

}  // namespace GameTemplate::Scripts::Utility
