#pragma once
// FrameHookList: the components of one scene that may want one per-frame
// hook (FixedUpdate, Update or LateUpdate), in the scene's creation order.
// The frame loop walks it instead of every component of the scene, so
// pooled and inactive objects and components without the hook cost the
// frame nothing.
//
// A component joins when it is enabled, unless it is known not to override
// the hook, and is dropped lazily once it is disabled, destroyed or found
// not to override it; the caller still checks each component as it comes.
// A component enabled during a walk is visited in that walk exactly when it
// comes after the one being visited, as in a walk over the whole scene.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

class Component;

class FrameHookList {
public:
    explicit FrameHookList(unsigned char hookBit) : m_hookBit(hookBit) {}

    // An enabled component; nothing when it is listed already.
    void Add(Component& component);
    // A component that leaves the scene or is about to be freed.
    void Remove(Component& component);

    template <class Visit>
    void Walk(Visit&& visit);

private:
    static constexpr std::size_t kNotWalking = std::numeric_limits<std::size_t>::max();
    struct Entry {
        std::uint64_t creationOrder;
        Component* component;  // nullptr once removed
    };

    // Drops what can no longer want the hook; never during a walk.
    void DropStale();

    unsigned char m_hookBit;
    std::vector<Entry> m_entries;
    std::size_t m_cursor = kNotWalking;
};

template <class Visit>
void FrameHookList::Walk(Visit&& visit) {
    DropStale();
    // Index walk: visits may add entries (see Add for the cursor).
    for (m_cursor = 0; m_cursor < m_entries.size(); ++m_cursor) {
        if (Component* component = m_entries[m_cursor].component) visit(*component);
    }
    m_cursor = kNotWalking;
}

}  // namespace Engine
