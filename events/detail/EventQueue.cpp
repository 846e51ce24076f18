/*
 * Empties the event ring and enlarges it when Push finds it full.
 */
#include "events/detail/EventQueue.h"

#include <algorithm>

namespace QModules::EventsManager::detail {

void EventQueue::Clear() {
    while (!Empty()) static_cast<void>(Pop());
}

void EventQueue::Grow() {
    // The minimum of 1 lets a queue of capacity 0 grow.
    std::vector<EventPtr<IEvent>> larger(std::max<std::size_t>(1, m_ring.size() * 2));
    // Unwraps into arrival order: with size 4 and head 3, slots 3, 0, 1, 2 become 0 to 3.
    for (std::size_t i = 0; i < m_count; ++i) larger[i] = std::move(m_ring[(m_head + i) % m_ring.size()]);
    m_ring.swap(larger);
    m_head = 0;
}

}  // namespace QModules::EventsManager::detail
