#pragma once
// Keeps an event alive while a bus delivers it, without owning it: a sender
// that holds the event for the call needs no extra share, and a listener
// that drops the event's last owner meanwhile only marks it ownerless; the
// outermost delivery of the instance then deletes it.
//
// Writes the flags, never counts: repeated sends of one instance do not
// queue up behind a chain of read-modify-writes of the same field.

#include "events/IEvent.h"
#include "events/IEventExtensions.h"

namespace QModules::EventsManager::detail {

class DeliveryGuard {
public:
    explicit DeliveryGuard(IEvent& event) : m_event(event), m_outermost(!event.m_inDelivery) {
        event.m_inDelivery = true;
    }
    ~DeliveryGuard() {
        if (!m_outermost) [[unlikely]] return;
        m_event.m_inDelivery = false;
        if (m_event.m_ownerless) [[unlikely]] delete &m_event;
    }
    // RemoveName at the end of the delivery; when no other delivery of the
    // instance is going on, none needs telling.
    void RemoveName() const {
        if (!m_outermost) [[unlikely]] {
            IEventExtensions::RemoveName(m_event);
        } else if (m_event.m_name != nullptr) [[unlikely]] {
            m_event.m_name->named = false;
        }
    }

    DeliveryGuard(const DeliveryGuard&) = delete;
    DeliveryGuard& operator=(const DeliveryGuard&) = delete;

private:
    IEvent& m_event;
    bool m_outermost;
};

}  // namespace QModules::EventsManager::detail
