/*
 * Prepares a crowded arena and then starts the profiler, in three stages driven by Update. SetUp
 * is retried each frame until its collaborators exist; then the spawner's live count is watched;
 * once it reaches the target, recording starts and Update has nothing more to do. The flags _setUp
 * and _measuring mark the stages and are not reset.
 */
#include "game/installer/StressRun.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/player/UnitsHandler.h"
#include "game/progression/PlayerSkillsSystem.h"

namespace GameTemplate::Gameplay {
namespace {

using Scripts::LevelUp::SkillType;

constexpr std::array kWeaponSkills{SkillType::Laser,     SkillType::BallShield, SkillType::ChainLighting,
                                   SkillType::Shockwave, SkillType::BlackHole,  SkillType::HomingRocket};

// Room for ten minutes of recorded frames, so that recording never allocates.
constexpr std::size_t kRecordedFrames = 60 * 60 * 10;

}  // namespace

void StressRun::InjectDependencies(Engine::Di::DiContainer& container) {
    // Held as non-const, unlike in the enemy components, because SetUp overwrites the pickup
    // attraction distance.
    _gameData = &container.Resolve<Scripts::GameData::GameData>();
}

bool StressRun::SetUp() {
    auto* spawner = Engine::FindObjectOfType<EnemiesSpawner>();
    auto* units = Engine::FindObjectOfType<UnitsHandler>();
    auto* skills = Engine::FindObjectOfType<Scripts::LevelUp::PlayerSkillsSystem>();
    PlayerBehaviour* player = units != nullptr ? units->PlayerBehaviour() : nullptr;
    // All lookups are checked before anything is changed, so a failed attempt leaves no half-made
    // arena and can simply be repeated.
    if (spawner == nullptr || skills == nullptr || player == nullptr) return false;

    if (auto* unit = player->GetComponent<UnitBehaviour>()) unit->SetHp(kPlayerHp);
    if (_gameData != nullptr) _gameData->BonusAttractionDistance(kPickupAttraction);
    {
        // Each pick also hides the level-up popup, which is not up here; the
        // skill system logs that as a failure, expected for these picks.
        const Engine::ScopedLogCapture expectedFailures;
        for (const SkillType type : kWeaponSkills) {
            for (const auto& skill : skills->AvailableSkills()) {
                if (skill->type != type) continue;
                // Six weapon types at five picks each make 30 picks. The break then leaves the
                // list, so only the first entry of a type is used; a type that isn't on offer is
                // passed over.
                for (int pick = 0; pick < kWeaponLevel; ++pick) skills->ApplySkillEffect(*skill);
                break;
            }
        }
    }
    spawner->HoldLiveCount(_enemies, kEnemyHpFactor);
    _spawner = spawner;
    return true;
}

void StressRun::Update() {
    if (!_setUp) {
        _setUp = SetUp();
        return;
    }
    if (_measuring) return;
    const EnemiesSpawner* spawner = _spawner.get();
    // With a target of 350, a count of 349 still waits. Later kills may lower the count again
    // without stopping the recording.
    if (spawner == nullptr || spawner->Counter() < _enemies) return;
    Engine::Runtime::Current().profiler().Start(kRecordedFrames);
    _measuring = true;
}

}  // namespace GameTemplate::Gameplay
