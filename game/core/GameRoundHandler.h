#pragma once
// GameRoundHandler: ends the round when the player dies.
//
// Construct sets the engine's target frame rate from GameData. From Start
// until it is destroyed it hears UnitDied on the shared bus: the first
// death of the player in the round starts the next round at once; enemy
// deaths and any later player death are ignored.

#include "engine/core/Component.h"
#include "game/core/data/GameData.h"
#include "game/records/UnitDied.h"

namespace GameTemplate::Gameplay {

class GameRoundHandler final : public Engine::Component {
public:
    void Construct(const Scripts::GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnUnitDied(Events::Gameplay::UnitDied& unitDied);
    // true: on to the next round; false: to the main menu.
    void Finish(bool playAgain);

    bool _gameFinished = false;
};

}  // namespace GameTemplate::Gameplay
