/*
 * Turns each rotate record into a relative turn, so presses add up: three of +10 degrees turn the
 * object by 30.
 */
#include "game/player/RotatableObject.h"

#include "events/EventBus.h"

namespace GameTemplate::Gameplay {

using QModules::EventsManager::EventBus;

void RotatableObject::Start() { EventBus::singleton().AddListener<Events::Gameplay::RotateControllerPressed>(this); }

void RotatableObject::OnDestroy() {
    // Pairs with Start, so the bus keeps no pointer to a destroyed object.
    EventBus::singleton().RemoveListener<Events::Gameplay::RotateControllerPressed>(this);
}

void RotatableObject::OnEventSent(Events::Gameplay::RotateControllerPressed& e) { transform().Rotate({0.0f, e.rotation, 0.0f}); }

}  // namespace GameTemplate::Gameplay
