#pragma once
// SessionHandler: finds the scene's GameUI when it starts and keeps it; it
// does nothing else.

#include "engine/core/Component.h"
#include "game/presentation/GameUI.h"

namespace GameTemplate::Gameplay {

class SessionHandler final : public Engine::Component {
public:
    // The GameUI found at start, or nullptr.
    [[nodiscard]] UI::GameUI* gameUI() const { return _gameUI.get(); }

protected:
    void Start() override;

private:
    Engine::WeakRef<UI::GameUI> _gameUI;
};

}  // namespace GameTemplate::Gameplay
