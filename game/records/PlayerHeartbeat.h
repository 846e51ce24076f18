#pragma once
// The player's hit points are low and its heart beats once: the HUD's bar
// pulses with it and the sounds play a low heartbeat.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class PlayerHeartbeat final : public QModules::EventsManager::IEvent {
    Q_EVENT(PlayerHeartbeat, QModules::EventsManager::IEvent)

    PlayerHeartbeat() noexcept : IEvent(false) {}
};

}  // namespace GameTemplate::Events::Gameplay
