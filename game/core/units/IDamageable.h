#pragma once
// IDamageable: what weapons and enemies hurt. Bullets, blasts, lasers and
// contact damage all go through it.

#include "engine/core/Math.h"

namespace GameTemplate::Gameplay {

class IDamageable {
public:
    virtual ~IDamageable() = default;

    // Takes `value` hit points. `direction` is the push the attacker gives
    // (the zero vector for none); its length scales the push. A dead target
    // ignores the call.
    virtual void MakeDamage(float value, Engine::Vector2 direction) = 0;
    [[nodiscard]] virtual float GetHp() const = 0;

protected:
    IDamageable() = default;
    IDamageable(const IDamageable&) = default;
    IDamageable& operator=(const IDamageable&) = default;
};

}  // namespace GameTemplate::Gameplay
