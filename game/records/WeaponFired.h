#pragma once
// A weapon went off: a gun's shot, the laser's beam, a chain of lightning,
// a shockwave, a rocket (or a volley of homing rockets), a black hole
// opening where its rocket landed. Sent once per firing, after the shot is
// on its way.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include <cstdint>

#include "events/EventBus.h"
#include "events/IEvent.h"
#include "game/records/UnitType.h"

namespace GameTemplate::Events::Gameplay {

enum class WeaponKind : std::uint8_t { Gun, Laser, ChainLightning, Shockwave, Rocket, BlackHole };

class WeaponFired final : public QModules::EventsManager::IEvent {
    Q_EVENT(WeaponFired, QModules::EventsManager::IEvent)

    WeaponFired() noexcept : IEvent(false) {}

    WeaponKind weapon = WeaponKind::Gun;
    Scripts::GameData::UnitType shooter = Scripts::GameData::UnitType::Player;

    static void Notify(WeaponKind weapon, Scripts::GameData::UnitType shooter = Scripts::GameData::UnitType::Player) {
        auto record = QModules::EventsManager::MakeEvent<WeaponFired>();
        record->weapon = weapon;
        record->shooter = shooter;
        QModules::EventsManager::EventBus::singleton().Send(record);
    }
};

}  // namespace GameTemplate::Events::Gameplay
