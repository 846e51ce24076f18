#pragma once
// MovingPlatformBehaviour: slides its object steadily down at
// GameData.MovingPlatformSpeed units per second of game time, without wrap
// or stop. GameData comes by injection; without it the object stays.

#include "engine/core/Component.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Scripts::Gameplay {

class MovingPlatformBehaviour final : public Engine::Component {
public:
    void Construct(const GameData::GameData& gameData) { _gameData = &gameData; }
    void InjectDependencies(Engine::Di::DiContainer& container) override;

protected:
    void Update() override;

private:
    const GameData::GameData* _gameData = nullptr;
};

}  // namespace GameTemplate::Scripts::Gameplay
