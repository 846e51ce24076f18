#pragma once
// Every fixture in the world belongs to a collider, which it carries in its
// user data for as long as it exists.

#include <box2d/b2_fixture.h>

#include "engine/physics/Collider2D.h"

namespace Engine::detail {

[[nodiscard]] inline Collider2D& ColliderOf(const b2Fixture& fixture) {
    // Box2D 2.4 offers the user data only through a non-const accessor.
    return *reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

[[nodiscard]] inline int LayerOf(const b2Fixture& fixture) { return ColliderOf(fixture).gameObject().layer(); }

}  // namespace Engine::detail
