#pragma once
// GameSounds: what the gameplay sounds like. It hears the gameplay records
// on the shared bus and plays the bank's effect for each (a shot, a hit, a
// death, a level-up, ...). The music is a MusicLoop of its own, so that it
// outlives the round.
//
// Each effect has a voice limit and a shortest gap between two starts: when
// a crowd of enemies is hit at once, a few voices sound and the rest are
// skipped, so the mix stays clear instead of clipping. Playback goes
// through the runtime's AudioSystem, which stays silent in headless runs.
// The bank is shared and immutable.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace GameTemplate::Events::Gameplay {
class BonusCollected;
class ExplosionEvent;
class PlayerHeartbeat;
class RoundWon;
class SkillChoosenEvent;
class UnitDied;
class UnitHurt;
class WeaponFired;
class WeaponLevelUp;
}  // namespace GameTemplate::Events::Gameplay

namespace GameTemplate::Scripts::Utility {

enum class SoundCue : std::uint8_t {
    Shot,
    EnemyShot,
    Hit,
    PlayerHurt,
    EnemyDeath,
    Explosion,
    Laser,
    Lightning,
    Rocket,
    BlackHole,
    Pickup,
    LevelUp,
    CardPicked,
    Victory,
    Defeat,
    Heartbeat,
};
inline constexpr std::size_t kSoundCueCount = static_cast<std::size_t>(SoundCue::Heartbeat) + 1;

struct SoundEffect {
    std::shared_ptr<const Engine::Audio::AudioClip> clip;  // nullptr: silent
    float volume = 1.0f;
    int maxVoices = 1;
    float minGap = 0.0f;  // seconds of real time
};

struct SoundBank {
    std::array<SoundEffect, kSoundCueCount> effects{};

    [[nodiscard]] const SoundEffect& operator[](SoundCue cue) const { return effects[static_cast<std::size_t>(cue)]; }
    [[nodiscard]] SoundEffect& operator[](SoundCue cue) { return effects[static_cast<std::size_t>(cue)]; }
};

class GameSounds final : public Engine::Component {
public:
    explicit GameSounds(std::shared_ptr<const SoundBank> bank);

    // Starts the cue's effect unless its voices are all busy or its last
    // start is too recent. Returns whether it started.
    bool Play(SoundCue cue);
    // The cue's voices still sounding.
    [[nodiscard]] int VoicesOf(SoundCue cue) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct CueState {
        std::vector<Engine::Audio::Voice> voices;
        double lastStart = -1.0e9;
    };

    // Every record the sounds hear, added or removed together.
    template <class Apply>
    void ForEachListener(Apply&& apply);
    void OnWeaponFired(Events::Gameplay::WeaponFired& record);
    void OnUnitHurt(Events::Gameplay::UnitHurt& record);
    void OnUnitDied(Events::Gameplay::UnitDied& record);
    void OnExplosion(Events::Gameplay::ExplosionEvent& record);
    void OnBonusCollected(Events::Gameplay::BonusCollected& record);
    void OnWeaponLevelUp(Events::Gameplay::WeaponLevelUp& record);
    void OnSkillChosen(Events::Gameplay::SkillChoosenEvent& record);
    void OnRoundWon(Events::Gameplay::RoundWon& record);
    void OnPlayerHeartbeat(Events::Gameplay::PlayerHeartbeat& record);
    [[nodiscard]] Engine::Audio::AudioSystem& audio() const;

    std::shared_ptr<const SoundBank> _bank;
    std::array<CueState, kSoundCueCount> _cues{};
};

}  // namespace GameTemplate::Scripts::Utility
