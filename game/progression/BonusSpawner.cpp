/*
 * Turns some enemy deaths into pickups taken from a pool. The handler checks the unit type, the
 * chance and the dead unit's transform before it asks the pool, so a death that fails one of them
 * takes no item out. OnDestroy undoes the registration made in Start, so the bus does not call a
 * destroyed spawner.
 */
#include "game/progression/BonusSpawner.h"

#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "events/EventBus.h"

namespace GameTemplate::Scripts::Gameplay {

using QModules::EventsManager::EventBus;

void BonusSpawner::Construct(const GameData::GameData& gameData, GameTemplate::Gameplay::SceneObjectPool* bonusPool) {
    _gameData = &gameData;
    _bonusPool = bonusPool;
}

void BonusSpawner::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>(),
              container.TryResolve<GameTemplate::Gameplay::SceneObjectPool>(kBonusPoolId));
}

void BonusSpawner::Start() { EventBus::singleton().AddListener<Events::Gameplay::UnitDied>(this); }

void BonusSpawner::OnDestroy() { EventBus::singleton().RemoveListener<Events::Gameplay::UnitDied>(this); }

void BonusSpawner::OnEventSent(Events::Gameplay::UnitDied& unitDied) {
    if (unitDied.UnitType() != GameData::UnitType::Enemy || _gameData == nullptr) return;
    // With a chance of 0.3, a draw of 0.25 drops a pickup and 0.31 does not.
    if (Engine::Random::value() > _gameData->BonusChance()) return;
    const Engine::Transform* unit = unitDied.UnitTransform();
    GameTemplate::Gameplay::SceneObjectPool* pool = _bonusPool.get();
    if (unit == nullptr || pool == nullptr) return;
    Engine::GameObject* bonus = pool->GetItem();
    if (bonus == nullptr) return;
    bonus->transform().position(unit->position());
    bonus->SetActive(true);
}

}  // namespace GameTemplate::Scripts::Gameplay
