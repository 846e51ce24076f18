#pragma once
// MovementBehaviour: the straight mover of bullets. Each physics step it
// moves its object's 2D rigid body by direction x speed x step time; the
// direction is used as given, not normalised, so its length scales the
// speed. With movement bounds set, a step that would leave them is skipped
// (the object stays where it is).
//
// The rigid body is taken from the object at Start; without one nothing
// moves. The position is set on the body directly (a teleport), so what the
// mover passes through is never touched: hits are the bullet's business.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

namespace GameTemplate::Gameplay {

class MovementBehaviour final : public Engine::Component {
public:
    // An axis-aligned box in world space; its faces belong to it.
    struct Box {
        Engine::Vector3 center;
        Engine::Vector3 size;

        [[nodiscard]] bool Contains(Engine::Vector3 point) const;
    };

    MovementBehaviour() = default;

    void UpdateSpeed(float speed) { _speed = speed; }
    // Keeps x and y; depth never moves the object.
    void UpdateDirection(Engine::Vector3 direction) { _direction = direction.xy(); }
    void SetMovementBounds(Box bounds) { _bounds = bounds; }

    [[nodiscard]] float Speed() const { return _speed; }
    [[nodiscard]] Engine::Vector2 Direction() const { return _direction; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Engine::WeakRef<Engine::Rigidbody2D> _rigidbody;
    float _speed = 0.0f;
    Engine::Vector2 _direction;
    std::optional<Box> _bounds;
};

}  // namespace GameTemplate::Gameplay
