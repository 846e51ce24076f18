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

// The layer the fixture was filtered with: its object's layer as of the last
// transform sync, and so the live one while the world steps (no game code
// runs then). It rides in the fixture's own filter data, which only Box2D's
// default contact filter would read, so the filter reads it without a trip
// to the collider and its object.
[[nodiscard]] inline int FilteredLayerOf(const b2Fixture& fixture) { return fixture.GetFilterData().groupIndex; }

}  // namespace Engine::detail
