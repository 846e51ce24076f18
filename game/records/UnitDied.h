#pragma once
// A unit's hit points fell to 0 or below. Sent before the unit goes back to
// its pool or is destroyed, so its transform and components are still there
// while listeners run.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "engine/core/Transform.h"
#include "events/IEvent.h"
#include "game/records/UnitType.h"

namespace GameTemplate::Events::Gameplay {

class UnitDied final : public QModules::EventsManager::IEvent {
    Q_EVENT(UnitDied, QModules::EventsManager::IEvent)

    UnitDied() noexcept : IEvent(false) {}

    [[nodiscard]] Scripts::GameData::UnitType UnitType() const { return _unitType; }
    void UnitType(Scripts::GameData::UnitType value) { _unitType = value; }
    // Borrowed: valid while the record is being delivered.
    [[nodiscard]] Engine::Transform* UnitTransform() const { return _unitTransform; }
    void UnitTransform(Engine::Transform* value) { _unitTransform = value; }

private:
    Scripts::GameData::UnitType _unitType{};
    Engine::Transform* _unitTransform = nullptr;
};

}  // namespace GameTemplate::Events::Gameplay
