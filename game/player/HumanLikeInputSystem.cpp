#include "game/player/HumanLikeInputSystem.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/UnitsHandler.h"

namespace GameTemplate::Gameplay::Input {
namespace {

// Distances below this count as touching.
constexpr float kTouching = 1e-4f;

Engine::Vector2 Rotated(Engine::Vector2 v, float degrees) {
    const float radians = degrees * Engine::Mathf::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The nearest of the eight directions the arrow keys give, zero for zero.
Engine::Vector2 ArrowKeys(Engine::Vector2 v) {
    if (v.sqrMagnitude() < kTouching * kTouching) return Engine::Vector2::zero();
    const float eighth = Engine::Mathf::PI / 4.0f;
    const float angle = std::round(std::atan2(v.y, v.x) / eighth) * eighth;
    const Engine::Vector2 keys{std::round(std::cos(angle)), std::round(std::sin(angle))};
    return keys.normalized();
}

}  // namespace

HumanLikeInputSystem::HumanLikeInputSystem(AutopilotSettings senses) : _senses(senses) {}

void HumanLikeInputSystem::Construct(UnitsHandler* unitsHandler) { _unitsHandler = unitsHandler; }

void HumanLikeInputSystem::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.TryResolve<UnitsHandler>());
}

void HumanLikeInputSystem::Update() {
    const UnitsHandler* handler = _unitsHandler.get();
    const PlayerBehaviour* player = handler != nullptr ? handler->PlayerBehaviour() : nullptr;
    if (player == nullptr) {
        _pending.clear();
        _direction = Engine::Vector2::zero();
        return;
    }
    // While the game stands still nothing new is seen, nor acted on.
    if (Engine::Time::deltaTime() <= 0.0f) return;
    const float now = Engine::Time::time();
    _pending.push_back({now, Choose(player->transform().position())});
    // The newest choice that is old enough takes the hand; older ones are done.
    while (_pending.size() > 1 && _pending[1].time <= now - kReactionDelay) _pending.pop_front();
    if (_pending.front().time <= now - kReactionDelay) _direction = _pending.front().direction;
}

Engine::Vector2 HumanLikeInputSystem::Choose(Engine::Vector2 player) {
    if (Engine::Time::time() >= _nextWobble) {
        _wobble = Engine::Random::Range(-kWobbleDegrees, kWobbleDegrees);
        _nextWobble = Engine::Time::time() + kWobbleInterval;
    }
    const Engine::Vector2 away = Flight(player);
    if (away != Engine::Vector2::zero()) return ArrowKeys(Rotated(away, _wobble));
    return ArrowKeys(PickupPull(player));
}

Engine::Vector2 HumanLikeInputSystem::Flight(Engine::Vector2 player) {
    if (_senses.threats == Engine::LayerMask{}) return Engine::Vector2::zero();
    const int count = Engine::Physics2D::OverlapCircleAll(player, _senses.threatRadius, _neighbours, _senses.threats);
    Engine::Vector2 push;
    int heeded = 0;
    // Nearest surface first: the first few are the ones a person watches.
    for (int i = 0; i < count && heeded < kThreatsHeeded; ++i) {
        const Engine::Collider2D* threat = _neighbours[static_cast<size_t>(i)].get();
        if (threat == nullptr) continue;
        const Engine::Vector2 from = player - threat->bounds().center();
        const float distanceSquared = from.sqrMagnitude();
        if (distanceSquared < kTouching * kTouching) continue;
        push += from / distanceSquared;
        ++heeded;
    }
    return push.normalized();
}

Engine::Vector2 HumanLikeInputSystem::PickupPull(Engine::Vector2 player) {
    if (_senses.pickups == Engine::LayerMask{}) return Engine::Vector2::zero();
    const int count = Engine::Physics2D::OverlapCircleAll(player, _senses.pickupRadius, _neighbours, _senses.pickups);
    for (int i = 0; i < count; ++i) {
        if (const Engine::Collider2D* pickup = _neighbours[static_cast<size_t>(i)].get()) {
            return pickup->bounds().center() - player;
        }
    }
    return Engine::Vector2::zero();
}

}  // namespace GameTemplate::Gameplay::Input
