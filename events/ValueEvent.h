/*
 * Moves its constructor argument into a public, mutable member, so T needs a default constructor
 * only where the value is omitted.
 */
#pragma once

#include <utility>

#include "events/Event.h"

namespace QModules::EventsManager {

// An event carrying one value.
template <class T>
class ValueEvent : public Event {
    Q_EVENT(ValueEvent, Event)

    explicit ValueEvent(T value = T{}, bool bubblesUp = BUBBLING_ENABLED_BY_DEFAULT)
        : Event(bubblesUp), value(std::move(value)) {}

    T value;
};

}  // namespace QModules::EventsManager
