/*
 * Reports the unit's comings and goings on the event bus, so neither side needs a reference to the
 * other.
 */
#include "game/presentation/hud/HudTarget.h"

#include "events/EventBus.h"
#include "game/records/HudTargetStateChanged.h"

namespace GameTemplate::Gameplay {

Engine::Vector3 HudTarget::Position() const { return transform().position(); }

void HudTarget::Announce(bool isActive) {
    auto record = QModules::EventsManager::MakeEvent<Events::Gameplay::HudTargetStateChanged>();
    // All three fields are filled before Send, so listeners get a complete record.
    record->HudTarget(this);
    record->IsActive(isActive);
    record->TargetObject(&gameObject());
    QModules::EventsManager::EventBus::singleton().Send(record);
}

}  // namespace GameTemplate::Gameplay
