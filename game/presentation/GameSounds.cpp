#include "game/presentation/GameSounds.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "events/EventBus.h"
#include "game/records/BonusCollected.h"
#include "game/records/ExplosionEvent.h"
#include "game/records/PlayerHeartbeat.h"
#include "game/records/RoundWon.h"
#include "game/records/SkillChoosenEvent.h"
#include "game/records/UnitDied.h"
#include "game/records/UnitHurt.h"
#include "game/records/WeaponFired.h"
#include "game/records/WeaponLevelUp.h"

namespace GameTemplate::Scripts::Utility {
namespace {

using Events::Gameplay::WeaponKind;
using GameData::UnitType;
using QModules::EventsManager::Bind;
using QModules::EventsManager::EventBus;

// The shooter matters for the gun only; the other weapons sound the same whoever fires them.
[[nodiscard]] SoundCue CueOf(WeaponKind weapon, UnitType shooter) {
    switch (weapon) {
        case WeaponKind::Gun: return shooter == UnitType::Player ? SoundCue::Shot : SoundCue::EnemyShot;
        case WeaponKind::Laser: return SoundCue::Laser;
        case WeaponKind::ChainLightning: return SoundCue::Lightning;
        case WeaponKind::Shockwave: return SoundCue::Explosion;
        case WeaponKind::Rocket: return SoundCue::Rocket;
        case WeaponKind::BlackHole: return SoundCue::BlackHole;
    }
    // Reached by a weapon value outside the enumeration, which then sounds like the player's gun.
    return SoundCue::Shot;
}

}  // namespace

GameSounds::GameSounds(std::shared_ptr<const SoundBank> bank) : _bank(std::move(bank)) {}

template <class Apply>
void GameSounds::ForEachListener(Apply&& apply) {
    apply(Bind<&GameSounds::OnWeaponFired>(this));
    apply(Bind<&GameSounds::OnUnitHurt>(this));
    apply(Bind<&GameSounds::OnUnitDied>(this));
    apply(Bind<&GameSounds::OnExplosion>(this));
    apply(Bind<&GameSounds::OnBonusCollected>(this));
    apply(Bind<&GameSounds::OnWeaponLevelUp>(this));
    apply(Bind<&GameSounds::OnSkillChosen>(this));
    apply(Bind<&GameSounds::OnRoundWon>(this));
    apply(Bind<&GameSounds::OnPlayerHeartbeat>(this));
}

Engine::Audio::AudioSystem& GameSounds::audio() const {
    return Engine::Runtime::Current().System<Engine::Audio::AudioSystem>();
}

void GameSounds::OnEnable() {
    ForEachListener([](auto callback) { EventBus::singleton().AddListener(callback); });
}

void GameSounds::OnDisable() {
    // The callbacks are bound afresh rather than stored, so removal relies on the same object and
    // method identifying the same listener.
    ForEachListener([](auto callback) { EventBus::singleton().RemoveListener(callback); });
}

// Returns true only when a voice was started. A missing bank, a missing clip, too many voices or
// too short a gap each give false.
bool GameSounds::Play(SoundCue cue) {
    if (!_bank) return false;
    const SoundEffect& effect = (*_bank)[cue];
    if (!effect.clip) return false;
    Engine::Audio::AudioSystem& system = audio();
    CueState& state = _cues[static_cast<std::size_t>(cue)];
    // Finished voices must go before the count below, or they would keep using up the cue's limit.
    std::erase_if(state.voices, [&system](Engine::Audio::Voice voice) { return !system.IsPlaying(voice); });
    const double now = Engine::Time::realtimeSinceStartup();
    // With a gap of 0.05, a sound started at 10.00 blocks a request at 10.03 but not one at 10.06,
    // provided fewer than maxVoices still sound. Refused requests leave lastStart alone, so steady
    // requests cannot silence a cue for good.
    if (static_cast<int>(state.voices.size()) >= effect.maxVoices || now - state.lastStart < effect.minGap)
        return false;
    state.voices.push_back(system.Play(effect.clip, effect.volume));
    state.lastStart = now;
    return true;
}

// Counts only voices still sounding, because the stored list may hold finished ones until the next
// Play of this cue.
int GameSounds::VoicesOf(SoundCue cue) const {
    const Engine::Audio::AudioSystem& system = audio();
    const auto& voices = _cues[static_cast<std::size_t>(cue)].voices;
    return static_cast<int>(
        std::ranges::count_if(voices, [&system](Engine::Audio::Voice voice) { return system.IsPlaying(voice); }));
}

void GameSounds::OnWeaponFired(Events::Gameplay::WeaponFired& record) { Play(CueOf(record.weapon, record.shooter)); }

void GameSounds::OnUnitHurt(Events::Gameplay::UnitHurt& record) {
    Play(record.unitType == UnitType::Player ? SoundCue::PlayerHurt : SoundCue::Hit);
}

void GameSounds::OnUnitDied(Events::Gameplay::UnitDied& record) {
    // The player's death plays the defeat cue, so no separate record for a lost round is needed
    // here.
    Play(record.UnitType() == UnitType::Player ? SoundCue::Defeat : SoundCue::EnemyDeath);
}

void GameSounds::OnExplosion(Events::Gameplay::ExplosionEvent&) { Play(SoundCue::Explosion); }

void GameSounds::OnBonusCollected(Events::Gameplay::BonusCollected&) { Play(SoundCue::Pickup); }

void GameSounds::OnWeaponLevelUp(Events::Gameplay::WeaponLevelUp&) { Play(SoundCue::LevelUp); }

void GameSounds::OnSkillChosen(Events::Gameplay::SkillChoosenEvent&) { Play(SoundCue::CardPicked); }

void GameSounds::OnRoundWon(Events::Gameplay::RoundWon&) { Play(SoundCue::Victory); }

void GameSounds::OnPlayerHeartbeat(Events::Gameplay::PlayerHeartbeat&) { Play(SoundCue::Heartbeat); }

}  // namespace GameTemplate::Scripts::Utility
