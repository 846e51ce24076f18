/*
 * Answers each direction request by looking up the current player through the units handler and
 * subtracting positions in x and y only, with the last result kept as the fallback.
 */
#include "game/player/PlayerDirection.h"

#include "engine/di/DiContainer.h"
#include "game/player/UnitsHandler.h"

namespace GameTemplate::Scripts::Utility {

PlayerDirection::PlayerDirection(PlayerDirectionDef def)
    : _targetTransform(def.targetTransform != nullptr ? &def.targetTransform->gameObject() : nullptr) {}

void PlayerDirection::Construct(GameTemplate::Gameplay::UnitsHandler& unitsHandler) { _unitsHandler = unitsHandler; }

void PlayerDirection::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameTemplate::Gameplay::UnitsHandler>());
}

void PlayerDirection::Awake() {
    // A target that was not given falls back to this object here, so later lookups need no special
    // case.
    if (!_targetTransform) _targetTransform = &gameObject();
}

Engine::Vector2 PlayerDirection::GetDirection() {
    const GameTemplate::Gameplay::UnitsHandler* handler = _unitsHandler.get();
    const GameTemplate::Gameplay::PlayerBehaviour* player = handler != nullptr ? handler->PlayerBehaviour() : nullptr;
    const Engine::GameObject* target = _targetTransform.get();
    if (player != nullptr && target != nullptr) {
        const Engine::Vector3 from = target->transform().position();
        const Engine::Vector3 to = player->transform().position();
        // From (1, 2) to a player at (4, 6) this gives (3, 4), whose length is the distance 5.
        _direction = {to.x - from.x, to.y - from.y};
    }
    return _direction;
}

}  // namespace GameTemplate::Scripts::Utility
