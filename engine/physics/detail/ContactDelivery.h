#pragma once
// Delivers contact events to the components of both colliders' objects (and
// of the objects of their bodies, where those differ), in the order of the
// events; within an event the side of the collider created first goes first.
//
// Only enabled components on active objects that are not being destroyed
// receive anything; every receiver and both colliders are looked up again
// before each call, so handlers may destroy, deactivate, move or reshape
// anything. A handler that throws is logged and delivery goes on.

#include <span>

#include "engine/physics/detail/ContactTracker.h"

namespace Engine::detail {

void DeliverContactEvents(std::span<const ContactEvent> events);

}  // namespace Engine::detail
