#pragma once
// An explosive enemy has burst: nearby highlights turn towards the position for `duration`
// seconds. Sent after the blast, so after the UnitDied of every unit the blast killed.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "engine/core/Math.h"
#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class ExplosionEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(ExplosionEvent, QModules::EventsManager::IEvent)

    ExplosionEvent() noexcept : IEvent(false) {}

    Engine::Vector2 position{};
    float duration{0.0f};  // seconds
};

}  // namespace GameTemplate::Events::Gameplay
