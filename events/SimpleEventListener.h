/*
 * Wraps a callback as a listener object: the constructor chosen fills one of two callback fields,
 * and OnEventSent calls the one that is set.
 */
#pragma once

#include <utility>

#include "events/Callback.h"
#include "events/IEventListener.h"

namespace QModules::EventsManager {

// Adapts a callback, with or without the event, to a typed listener.
template <class T>
class SimpleEventListener final : public IEventListener<T> {
public:
    explicit SimpleEventListener(Callback<void(T&)> actionWithEvent) : m_actionWithEvent(actionWithEvent) {}
    explicit SimpleEventListener(Callback<void()> actionWithoutEvent) : m_actionWithoutEvent(actionWithoutEvent) {}

    // With an empty callback neither branch runs and the event is ignored.
    void OnEventSent(T& event) override {
        if (m_actionWithEvent) {
            m_actionWithEvent(event);
        } else if (m_actionWithoutEvent) {
            m_actionWithoutEvent();
        }
    }

private:
    Callback<void(T&)> m_actionWithEvent;
    Callback<void()> m_actionWithoutEvent;
};

}  // namespace QModules::EventsManager
