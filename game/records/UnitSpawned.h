#pragma once
// A unit component started (once per scene object, not again when a pooled
// object is reused).
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "engine/core/Transform.h"
#include "events/IEvent.h"
#include "game/records/UnitType.h"

namespace GameTemplate::Events::Gameplay {

class UnitSpawned final : public QModules::EventsManager::IEvent {
    Q_EVENT(UnitSpawned, QModules::EventsManager::IEvent)

    UnitSpawned() noexcept : IEvent(false) {}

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
