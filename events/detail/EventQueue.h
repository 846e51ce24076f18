#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "events/EventPtr.h"

namespace QModules::EventsManager::detail {

// A first-in first-out ring of events; it grows when full and never shrinks,
// so a warmed-up queue allocates nothing.
class EventQueue {
public:
    explicit EventQueue(std::size_t capacity) : m_ring(capacity) {}

    void Push(EventPtr<IEvent> event) {
        if (m_count == m_ring.size()) Grow();
        std::size_t tail = m_head + m_count;
        if (tail >= m_ring.size()) tail -= m_ring.size();
        m_ring[tail] = std::move(event);
        ++m_count;
    }

    // Precondition: not empty.
    [[nodiscard]] EventPtr<IEvent> Pop() {
        EventPtr<IEvent> event = std::move(m_ring[m_head]);
        if (++m_head == m_ring.size()) m_head = 0;
        --m_count;
        return event;
    }

    [[nodiscard]] bool Empty() const { return m_count == 0; }

    void Clear();

private:
    void Grow();

    std::vector<EventPtr<IEvent>> m_ring;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};

}  // namespace QModules::EventsManager::detail
