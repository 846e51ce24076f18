#pragma once
// A rotate button of the gameplay screen was pressed; rotatable objects turn by `rotation` degrees
// about the vertical axis.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class RotateControllerPressed final : public QModules::EventsManager::IEvent {
    Q_EVENT(RotateControllerPressed, QModules::EventsManager::IEvent)

    RotateControllerPressed() noexcept : IEvent(false) {}

    float rotation{0.0f};  // degrees; negative turns left
};

}  // namespace GameTemplate::Events::Gameplay
