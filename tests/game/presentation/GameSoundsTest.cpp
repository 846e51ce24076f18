#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundGenerator.h"
#include "engine/core/Scene.h"
#include "events/EventBus.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/MusicLoop.h"
#include "game/records/BonusCollected.h"
#include "game/records/ExplosionEvent.h"
#include "game/records/PlayerHeartbeat.h"
#include "game/records/RoundWon.h"
#include "game/records/SkillChoosenEvent.h"
#include "game/records/UnitDied.h"
#include "game/records/UnitHurt.h"
#include "game/records/WeaponFired.h"
#include "game/records/WeaponLevelUp.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using GameTemplate::Events::Gameplay::WeaponFired;
using GameTemplate::Events::Gameplay::WeaponKind;
using GameTemplate::Scripts::GameData::UnitType;
using GameTemplate::Scripts::Utility::GameSounds;
using GameTemplate::Scripts::Utility::kSoundCueCount;
using GameTemplate::Scripts::Utility::MusicLoop;
using GameTemplate::Scripts::Utility::SoundBank;
using GameTemplate::Scripts::Utility::SoundCue;
using QModules::EventsManager::EventBus;
using QModules::EventsManager::MakeEvent;

// Puts off the sending: each call of the returned function makes a fresh record, lets fill set its
// fields and sends it. Without fill the record goes out as MakeEvent made it.
template <class Record>
std::function<void()> Sender(std::function<void(Record&)> fill = {}) {
    return [fill] {
        auto record = MakeEvent<Record>();
        if (fill) fill(*record);
        EventBus::singleton().Send(record);
    };
}

class GameSoundsTest : public GameCoreTesting::GameCoreTest {
protected:
    // The tests look at voice counts and not at sound, so the audio system is disabled before a
    // GameSounds exists.
    GameSoundsTest() { runtime.System<Engine::Audio::AudioSystem>().Disable(); }

    // Every effect a 0.2 s tone with two voices.
    static std::shared_ptr<SoundBank> Bank(float minGap) {
        auto bank = std::make_shared<SoundBank>();
        for (auto& effect : bank->effects)
            effect = {Engine::Audio::SoundGenerator::Tone("cue", 440.0f, 0.2f), 1.0f, 2, minGap};
        return bank;
    }
    GameSounds& MakeSounds(float minGap = 0.0f) {
        return runtime.scenes().activeScene().CreateGameObject("Sounds").AddComponent<GameSounds>(Bank(minGap));
    }
};

TEST_F(GameSoundsTest, EachGameplayRecordPlaysItsCueWithinTheCuesVoiceLimit) {
    GameSounds& sounds = MakeSounds();
    const auto fired = [](WeaponKind weapon, UnitType shooter = UnitType::Player) {
        return [=] { WeaponFired::Notify(weapon, shooter); };
    };
    using namespace GameTemplate::Events::Gameplay;
    const struct {
        std::function<void()> send;
        SoundCue cue;
    } cases[] = {
        {fired(WeaponKind::Gun), SoundCue::Shot},
        {fired(WeaponKind::Gun, UnitType::Enemy), SoundCue::EnemyShot},
        {fired(WeaponKind::Laser), SoundCue::Laser},
        {fired(WeaponKind::ChainLightning), SoundCue::Lightning},
        {fired(WeaponKind::Shockwave), SoundCue::Explosion},
        {fired(WeaponKind::Rocket), SoundCue::Rocket},
        {fired(WeaponKind::BlackHole), SoundCue::BlackHole},
        {Sender<UnitHurt>([](UnitHurt& r) { r.unitType = UnitType::Enemy; }), SoundCue::Hit},
        {Sender<UnitHurt>([](UnitHurt& r) { r.unitType = UnitType::Player; }), SoundCue::PlayerHurt},
        {Sender<UnitDied>([](UnitDied& r) { r.UnitType(UnitType::Enemy); }), SoundCue::EnemyDeath},
        {Sender<UnitDied>([](UnitDied& r) { r.UnitType(UnitType::Player); }), SoundCue::Defeat},
        {Sender<ExplosionEvent>(), SoundCue::Explosion},
        {Sender<BonusCollected>(), SoundCue::Pickup},
        {Sender<WeaponLevelUp>(), SoundCue::LevelUp},
        {Sender<SkillChoosenEvent>(), SoundCue::CardPicked},
        {Sender<RoundWon>(), SoundCue::Victory},
        {Sender<PlayerHeartbeat>(), SoundCue::Heartbeat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cue));
        for (int i = 0; i < 3; ++i) c.send();
        EXPECT_EQ(sounds.VoicesOf(c.cue), 2) << "a crowd of records sounds the cue's two voices only";
        for (std::size_t other = 0; other < kSoundCueCount; ++other) {
            if (static_cast<SoundCue>(other) != c.cue) {
                EXPECT_EQ(sounds.VoicesOf(static_cast<SoundCue>(other)), 0);
            }
        }
        runtime.RunFrames(30);  // longer than the 0.2 s tones
        EXPECT_EQ(sounds.VoicesOf(c.cue), 0);
    }
}

TEST_F(GameSoundsTest, ACueWaitsItsGapAndADisabledSoundsHearsNothing) {
    GameSounds& sounds = MakeSounds(0.5f);
    EXPECT_TRUE(sounds.Play(SoundCue::Hit));
    EXPECT_FALSE(sounds.Play(SoundCue::Hit)) << "too soon after the last start";
    EXPECT_TRUE(sounds.Play(SoundCue::Pickup)) << "each cue has its own gap";
    // The frames must outlast the 0.5 s gap, so that Hit may start again.
    runtime.RunFrames(60);
    EXPECT_TRUE(sounds.Play(SoundCue::Hit));

    sounds.enabled(false);
    runtime.RunFrames(60);
    // Shot has not played in this test, so neither a gap nor a full voice limit can explain the
    // silence; it has to come from the disabled component.
    WeaponFired::Notify(WeaponKind::Gun);
    EXPECT_EQ(sounds.VoicesOf(SoundCue::Shot), 0);
}

TEST_F(GameSoundsTest, MusicLoopsWhileEnabledAndOnAPersistentObjectPlaysOnThroughASceneLoad) {
    // The persistent scene keeps its objects when another scene is loaded. In the active scene the
    // music object would go with the old round.
    auto& music = runtime.scenes().persistentScene().CreateGameObject("Music").AddComponent<MusicLoop>(
        Engine::Audio::SoundGenerator::Tone("music", 220.0f, 0.1f), 0.5f);
    runtime.RunFrames(60);
    EXPECT_TRUE(music.playing()) << "long after the 0.1 s clip ended once";

    // An empty scene is enough, since the load itself is what the music has to outlast.
    runtime.scenes().RegisterScene("Round", [](Engine::Scene&) {});
    runtime.scenes().LoadScene("Round");
    runtime.RunFrames(5);
    EXPECT_TRUE(music.playing()) << "a new round does not stop it";

    music.enabled(false);
    EXPECT_FALSE(music.playing());
}

}  // namespace
