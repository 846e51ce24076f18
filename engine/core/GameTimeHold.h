#pragma once
// GameTimeHold: holds the game's time (Clock::AddGameTimeHold) for as long
// as the component is enabled on an active object. A pause popup carries one;
// disabling it lets time run again while the popup still animates away.

#include "engine/core/Component.h"

namespace Engine {

class GameTimeHold final : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
