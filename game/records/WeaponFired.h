#pragma once
// A weapon went off: a gun's shot, the laser's beam, a chain of lightning,
// a shockwave, a rocket (or a volley of homing rockets), a black hole
// opening where its rocket landed. Sent once per firing, after the shot is
// on its way.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include <cstdint>

#include "engine/core/Math.h"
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
    // Where a gun's shot flies, in the plane; zero for the other weapons.
    Engine::Vector2 direction{};

    static void Notify(WeaponKind weapon, Scripts::GameData::UnitType shooter = Scripts::GameData::UnitType::Player,
                       Engine::Vector2 direction = {}) {
        auto record = QModules::EventsManager::MakeEvent<WeaponFired>();
        record->weapon = weapon;
        record->shooter = shooter;
        record->direction = direction;
        QModules::EventsManager::EventBus::singleton().Send(record);
    }
};

}  // namespace GameTemplate::Events::Gameplay
