#pragma once
// A unit took damage and lives on (a hit that kills sends UnitDied instead).
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"
#include "game/records/UnitType.h"

namespace GameTemplate::Events::Gameplay {

class UnitHurt final : public QModules::EventsManager::IEvent {
    Q_EVENT(UnitHurt, QModules::EventsManager::IEvent)

    UnitHurt() noexcept : IEvent(false) {}

    Scripts::GameData::UnitType unitType = Scripts::GameData::UnitType::Enemy;
};

}  // namespace GameTemplate::Events::Gameplay
