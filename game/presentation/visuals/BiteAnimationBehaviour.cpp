/*
 * Swaps two sets of objects depending on whether the player is near and visible. Update measures
 * distance and sight, and _playerInRadius remembers which look is on, so the swap happens only on
 * a change. _timer holds back the return to the normal look.
 */
#include "game/presentation/visuals/BiteAnimationBehaviour.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"
#include "game/player/UnitsHandler.h"

namespace GameTemplate::Scripts::Gameplay {
namespace {

// The picture's up side is what faces the player.
constexpr float kUpOffsetDegrees = 90.0f;

[[nodiscard]] std::vector<Engine::WeakRef<Engine::GameObject>> Refs(const std::vector<Engine::GameObject*>& objects) {
    return {objects.begin(), objects.end()};
}

}  // namespace

BiteAnimationBehaviour::BiteAnimationBehaviour(BiteAnimationBehaviourDef def)
    : _obstaclesLayer(def.obstaclesLayer),
      _clipLength(def.biteAnimation.animationClip.length),
      _enableOnBite(Refs(def.biteAnimation.enableOnBiteAnimation)),
      _disableOnBite(Refs(def.biteAnimation.disableOnBiteAnimation)) {}

void BiteAnimationBehaviour::Construct(const GameData::GameData& gameData,
                                       GameTemplate::Gameplay::UnitsHandler* unitsHandler) {
    _gameData = &gameData;
    _unitsHandler = unitsHandler;
}

void BiteAnimationBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    // The handler may be missing; Update then finds no player and does nothing.
    Construct(container.Resolve<GameData::GameData>(), container.TryResolve<GameTemplate::Gameplay::UnitsHandler>());
}

void BiteAnimationBehaviour::RotateBiteAnimation(Engine::Transform& target, Engine::Vector2 point) {
    const Engine::Vector3 from = target.position();
    // A point straight to the right gives 0 - 90 = -90 degrees, which turns the up side to the
    // right; a point straight above gives 0.
    target.angle(std::atan2(point.y - from.y, point.x - from.x) * Engine::Mathf::Rad2Deg - kUpOffsetDegrees);
}

void BiteAnimationBehaviour::Show(const Objects& objects, bool shown) {
    for (const Engine::WeakRef<Engine::GameObject>& object : objects) {
        if (object) object->SetActive(shown);
    }
}

void BiteAnimationBehaviour::Update() {
    const GameTemplate::Gameplay::UnitsHandler* handler = _unitsHandler.get();
    const GameTemplate::Gameplay::PlayerBehaviour* player = handler != nullptr ? handler->PlayerBehaviour() : nullptr;
    if (player == nullptr || _gameData == nullptr) return;

    const Engine::Vector3 own = transform().position();
    const Engine::Vector3 target = player->transform().position();
    // Depth is dropped, so distance and line of sight are measured in the plane.
    const Engine::Vector2 origin{own.x, own.y};
    const Engine::Vector2 point{target.x, target.y};
    const float distance = Engine::Vector2::Distance(origin, point);
    // Out of the radius the line of sight does not matter: no cast.
    const bool inSight = distance <= _gameData->BiteAnimationActionRadius() &&
                         !Engine::Physics2D::Raycast(origin, point - origin, distance, _obstaclesLayer);

    if (inSight) {
        if (!_playerInRadius) {
            // Set on entry only. With a 1 s clip, a player who leaves after 0.4 s is followed by
            // 0.6 s more of the look; one who leaves after 3 s ends it at once.
            _timer = _clipLength;
            Show(_disableOnBite, false);
            // Applied after the other list here and on leaving, so an object in both lists is
            // shown during the look and hidden after it.
            Show(_enableOnBite, true);
            _playerInRadius = true;
        }
        // Runs in the entry frame too, so the objects do not appear with an old angle.
        for (const Engine::WeakRef<Engine::GameObject>& object : _enableOnBite) {
            if (object) RotateBiteAnimation(object->transform(), point);
        }
    } else if (_playerInRadius && _timer <= 0.0f) {
        Show(_disableOnBite, true);
        Show(_enableOnBite, false);
        _playerInRadius = false;
    }
    // Also counts down outside the look, which does no harm because entry sets it anew.
    _timer -= Engine::Time::deltaTime();
}

}  // namespace GameTemplate::Scripts::Gameplay
