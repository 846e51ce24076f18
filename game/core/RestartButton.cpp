/*
 * Routes a direct call and a bus event into the same RestartRound, which leaves the round through
 * RoundNavigation. Neither path records a win or a loss in RoundSummary, so a restart by itself
 * does not advance the round number.
 */
#include "game/core/RestartButton.h"

#include "events/EventBus.h"
#include "game/core/RoundNavigation.h"

namespace GameTemplate::Gameplay {

using QModules::EventsManager::Bind;
using QModules::EventsManager::EventBus;

void RestartButton::Restart() { RestartRound(); }

void RestartButton::Start() { EventBus::singleton().AddListener(Bind<&RestartButton::OnCountdownTimerFinished>(this)); }

void RestartButton::OnDestroy() {
    EventBus::singleton().RemoveListener(Bind<&RestartButton::OnCountdownTimerFinished>(this));
}

void RestartButton::OnCountdownTimerFinished(Events::Gameplay::CountdownTimerFinished&) { RestartRound(); }

void RestartButton::RestartRound() { RoundNavigation::Leave(RoundNavigation::Destination::NextRound); }

}  // namespace GameTemplate::Gameplay
