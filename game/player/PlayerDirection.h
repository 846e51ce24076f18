#pragma once
// PlayerDirection: the vector from a chosen object to the player of the
// round, not normalised (it grows with the distance). When there is no
// player it keeps returning the last vector it computed ((0, 0) at first).
//
// The units handler comes by injection; the target object is borrowed and
// defaults to the component's own object.

#include "engine/core/Component.h"
#include "game/core/IDirectionable.h"

namespace GameTemplate::Gameplay {
class UnitsHandler;
}

namespace GameTemplate::Scripts::Utility {

struct PlayerDirectionDef {
    Engine::Transform* targetTransform = nullptr;
};

class PlayerDirection final : public Engine::Component, public IDirectionable {
public:
    explicit PlayerDirection(PlayerDirectionDef def = {});

    void Construct(GameTemplate::Gameplay::UnitsHandler& unitsHandler);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    [[nodiscard]] Engine::Vector2 GetDirection() override;

protected:
    void Awake() override;

private:
    Engine::WeakRef<Engine::GameObject> _targetTransform;
    Engine::WeakRef<GameTemplate::Gameplay::UnitsHandler> _unitsHandler;
    Engine::Vector2 _direction;
};

}  // namespace GameTemplate::Scripts::Utility
