#pragma once
// RestartButton: starts a new round, when an interface control calls
// Restart() and when it hears CountdownTimerFinished on the shared bus
// (registered from Start until the component is destroyed).

#include "engine/core/Component.h"
#include "game/records/CountdownTimerFinished.h"

namespace GameTemplate::Gameplay {

class RestartButton final : public Engine::Component {
public:
    void Restart();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCountdownTimerFinished(Events::Gameplay::CountdownTimerFinished& finished);
    void RestartRound();
};

}  // namespace GameTemplate::Gameplay
