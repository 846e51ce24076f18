/*
 * Looks up the body once at start, then on each physics step computes the next position and writes
 * it only if it passes the optional bounds test.
 */
#include "game/weapons/MovementBehaviour.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace GameTemplate::Gameplay {

bool MovementBehaviour::Box::Contains(Engine::Vector3 point) const {
    const Engine::Vector3 offset = point - center;
    return std::fabs(offset.x) <= size.x * 0.5f && std::fabs(offset.y) <= size.y * 0.5f &&
           std::fabs(offset.z) <= size.z * 0.5f;
}

void MovementBehaviour::Start() { _rigidbody = GetComponent<Engine::Rigidbody2D>(); }

void MovementBehaviour::FixedUpdate() {
    Engine::Rigidbody2D* body = _rigidbody.get();
    if (body == nullptr) return;
    const Engine::Vector2 next = body->position() + _direction * _speed * Engine::Time::fixedDeltaTime();
    // The tested point has depth 0, so bounds whose z range does not reach 0 reject every step and
    // hold the object in place.
    if (_bounds && !_bounds->Contains({next.x, next.y, 0.0f})) return;
    body->position(next);
}

}  // namespace GameTemplate::Gameplay
