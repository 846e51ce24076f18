#pragma once
// Shows a short message line ("Level Up!") after a skill was chosen.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include <string>

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class LevelUpMessageEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(LevelUpMessageEvent, QModules::EventsManager::IEvent)

    LevelUpMessageEvent() noexcept : IEvent(false) {}

    std::string message{};
};

}  // namespace GameTemplate::Events::Gameplay
