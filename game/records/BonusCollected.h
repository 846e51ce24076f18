#pragma once
// The player picked up an experience gem. Sent before the experience bar
// moves, so before a WeaponLevelUp the gem causes.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class BonusCollected final : public QModules::EventsManager::IEvent {
    Q_EVENT(BonusCollected, QModules::EventsManager::IEvent)

    BonusCollected() noexcept : IEvent(false) {}
};

}  // namespace GameTemplate::Events::Gameplay
