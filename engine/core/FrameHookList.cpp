/*
 * Keeps entries sorted by creation order, with a bit in each component recording that it is
 * listed. Removal only blanks an entry; the next walk erases it before visiting anything.
 */
#include "engine/core/FrameHookList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace Engine {

void FrameHookList::Add(Component& component) {
    if ((component.m_listedHooks & m_hookBit) != 0 || (component.m_unusedHooks & m_hookBit) != 0) return;
    component.m_listedHooks |= m_hookBit;
    const auto place = std::upper_bound(
        m_entries.begin(), m_entries.end(), component.m_creationOrder,
        [](std::uint64_t order, const Entry& entry) { return order < entry.creationOrder; });
    const auto index = static_cast<std::size_t>(place - m_entries.begin());
    // Inserting at 2 while entry 3 is visited moves that entry to 4, so the cursor must follow or
    // it would be visited twice.
    m_entries.insert(place, Entry{component.m_creationOrder, &component});
    // One that comes before the entry being visited was passed over
    // already; the cursor stays on the same entry.
    if (m_cursor != kNotWalking && index <= m_cursor) ++m_cursor;
}

void FrameHookList::Remove(Component& component) {
    if ((component.m_listedHooks & m_hookBit) == 0) return;
    const auto found = std::lower_bound(
        m_entries.begin(), m_entries.end(), component.m_creationOrder,
        [](const Entry& entry, std::uint64_t order) { return entry.creationOrder < order; });
    // Blanked rather than erased, so the indexes of a running walk stay valid.
    if (found != m_entries.end() && found->component == &component) found->component = nullptr;
    component.m_listedHooks &= static_cast<unsigned char>(~m_hookBit);
}

void FrameHookList::DropStale() {
    if (m_cursor != kNotWalking) return;
    std::erase_if(m_entries, [this](const Entry& entry) {
        Component* c = entry.component;
        if (c == nullptr) return true;
        const bool wanted = c->m_enabledCalled && !c->m_destroyPending && (c->m_unusedHooks & m_hookBit) == 0;
        // Clearing the bit lets Add list the component again when it is next enabled.
        if (!wanted) c->m_listedHooks &= static_cast<unsigned char>(~m_hookBit);
        return !wanted;
    });
}

}  // namespace Engine
