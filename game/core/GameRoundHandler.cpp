/*
 * Connects the event bus to the end of a round. A player's UnitDied is first recorded through
 * RoundSummary, then Finish passes a destination to RoundNavigation. The _gameFinished flag,
 * cleared in Start, lets this happen once per round.
 */
#include "game/core/GameRoundHandler.h"

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "events/EventBus.h"
#include "game/core/RoundNavigation.h"
#include "game/core/RoundSummary.h"

namespace GameTemplate::Gameplay {

using QModules::EventsManager::Bind;
using QModules::EventsManager::EventBus;

void GameRoundHandler::Construct(const Scripts::GameData::GameData& gameData) {
    Engine::Time::clock().targetFrameRate(gameData.TargetFrameRate());
}

void GameRoundHandler::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<Scripts::GameData::GameData>());
}

void GameRoundHandler::Start() {
    _gameFinished = false;
    EventBus::singleton().AddListener(Bind<&GameRoundHandler::OnUnitDied>(this));
}

// Binds the same method and object as Start, so that the request matches that registration.
void GameRoundHandler::OnDestroy() { EventBus::singleton().RemoveListener(Bind<&GameRoundHandler::OnUnitDied>(this)); }

void GameRoundHandler::OnUnitDied(Events::Gameplay::UnitDied& unitDied) {
    if (unitDied.UnitType() != Scripts::GameData::UnitType::Player || _gameFinished) return;
    // Set before leaving, because the old round can run on for a while, and another player death
    // would count a second loss.
    _gameFinished = true;
    RoundSummary::RoundLost();
    Finish(true);
}

void GameRoundHandler::Finish(bool playAgain) {
    RoundNavigation::Leave(playAgain ? RoundNavigation::Destination::NextRound
                                     : RoundNavigation::Destination::MainMenu);
}

}  // namespace GameTemplate::Gameplay
