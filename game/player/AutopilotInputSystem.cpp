/*
 * Turns overlap queries around the player into one unit steering vector per frame, which
 * Direction() hands out. Update sums the pushes from threats and obstacles, adds a weaker pull
 * toward a pickup or, failing that, toward home, and normalises the total. Repulsion and
 * PickupPull fill the same _neighbours array, so the results of one query must be used up before
 * the next begins.
 */
#include "game/player/AutopilotInputSystem.h"

#include <algorithm>

#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/UnitsHandler.h"

namespace GameTemplate::Gameplay::Input {
namespace {

// Distances below this count as touching: the collider's centre decides.
constexpr float kTouching = 1e-4f;

Engine::Vector2 ClosestPoint(const Engine::Rect& box, Engine::Vector2 point) {
    return {std::clamp(point.x, box.xMin(), box.xMax()), std::clamp(point.y, box.yMin(), box.yMax())};
}

}  // namespace

AutopilotInputSystem::AutopilotInputSystem(AutopilotSettings settings) : _settings(settings) {}

void AutopilotInputSystem::Construct(UnitsHandler* unitsHandler) { _unitsHandler = unitsHandler; }

void AutopilotInputSystem::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.TryResolve<UnitsHandler>());
}

void AutopilotInputSystem::Update() {
    const UnitsHandler* handler = _unitsHandler.get();
    // Looked up again every frame; when the player is gone the direction is zeroed, so old
    // steering does not linger.
    const PlayerBehaviour* player = handler != nullptr ? handler->PlayerBehaviour() : nullptr;
    if (player == nullptr) {
        _direction = Engine::Vector2::zero();
        return;
    }
    if (_settings.parkInCorner) {
        _direction = Engine::Vector2(-1.0f, -1.0f).normalized();
        return;
    }
    const Engine::Vector2 position = player->transform().position();
    // Home is the first position seen here and is not taken again, even if the handler later
    // returns another player.
    if (!_homeKnown) {
        _home = position;
        _homeKnown = true;
    }

    Engine::Vector2 steer = Repulsion(position, _settings.threats, _settings.threatRadius) +
                            Repulsion(position, _settings.obstacles, _settings.obstacleRadius);
    Engine::Vector2 pull = PickupPull(position);
    // Home pulls only when the pickup pull is exactly zero, and not within kHomeRadius, so the
    // player does not jitter around the spot.
    if (pull == Engine::Vector2::zero() && Engine::Vector2::Distance(position, _home) > kHomeRadius) {
        pull = (_home - position).normalized();
    }
    // A threat 2 units away pushes with 0.5 and beats the 0.25 pull; at 4 units the two are equal.
    steer += pull * kPullWeight;
    _direction = steer.normalized();
}

Engine::Vector2 AutopilotInputSystem::Repulsion(Engine::Vector2 player, Engine::LayerMask mask, float radius) {
    if (mask == Engine::LayerMask{}) return Engine::Vector2::zero();
    const int count = Engine::Physics2D::OverlapCircleAll(player, radius, _neighbours, mask);
    Engine::Vector2 push;
    for (int i = 0; i < count; ++i) {
        const Engine::Collider2D* collider = _neighbours[static_cast<size_t>(i)].get();
        if (collider == nullptr) continue;
        const Engine::Rect box = collider->bounds();
        // For a player inside the box the closest point is the player itself, so the difference is
        // zero and the centre takes over below.
        Engine::Vector2 away = player - ClosestPoint(box, player);
        if (away.sqrMagnitude() < kTouching * kTouching) away = player - box.center();
        const float distanceSquared = away.sqrMagnitude();
        // Exactly on the centre there is no direction to flee in, and the division below would be
        // by zero.
        if (distanceSquared < kTouching * kTouching) continue;
        // Dividing by the squared distance leaves length 1 / distance: (3, 4) / 25 is (0.12,
        // 0.16), of length 0.2.
        push += away / distanceSquared;
    }
    return push;
}

Engine::Vector2 AutopilotInputSystem::PickupPull(Engine::Vector2 player) {
    if (_settings.pickups == Engine::LayerMask{}) return Engine::Vector2::zero();
    // Nearest surface first.
    const int count = Engine::Physics2D::OverlapCircleAll(player, _settings.pickupRadius, _neighbours, _settings.pickups);
    for (int i = 0; i < count; ++i) {
        if (const Engine::Collider2D* pickup = _neighbours[static_cast<size_t>(i)].get()) {
            return (pickup->bounds().center() - player).normalized();
        }
    }
    return Engine::Vector2::zero();
}

}  // namespace GameTemplate::Gameplay::Input
