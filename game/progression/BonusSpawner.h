#pragma once
// BonusSpawner: drops experience pickups where enemies die.
//
// From Start until it is destroyed it hears UnitDied on the shared bus. For
// an enemy, with probability BonusChance (a uniform draw in 0..1 that is
// not above it), it takes a pickup from the "BonusPool" and puts it, active,
// at the dead enemy's position, depth included. The player's death drops
// nothing, and neither does an empty pool.
//
// GameData and the pool come by injection (Construct); the pool is borrowed
// and may be missing (then nothing drops).

#include "engine/core/Component.h"
#include "events/IEventListener.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/data/GameData.h"
#include "game/records/UnitDied.h"

namespace GameTemplate::Scripts::Gameplay {

class BonusSpawner final : public Engine::Component,
                           public QModules::EventsManager::IEventListener<Events::Gameplay::UnitDied> {
public:
    static constexpr const char* kBonusPoolId = "BonusPool";

    void Construct(const GameData::GameData& gameData, GameTemplate::Gameplay::SceneObjectPool* bonusPool);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    void OnEventSent(Events::Gameplay::UnitDied& unitDied) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::WeakRef<GameTemplate::Gameplay::SceneObjectPool> _bonusPool;
    const GameData::GameData* _gameData = nullptr;
};

}  // namespace GameTemplate::Scripts::Gameplay
