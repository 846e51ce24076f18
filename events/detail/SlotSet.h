#pragma once
// A set that hands out its elements in the order of their storage slots.
// Without removals that is the order of first insertion; a removal frees its
// slot and the next insertion takes the most recently freed slot, so the new
// element stands where the removed one stood. Equal elements are stored once.
//
// Walking with ForEach is safe against changes made by the visitor: elements
// present when the walk starts are visited once each, in slot order, unless
// removed before their turn; elements inserted during the walk are not visited.
// Any insertion or removal invalidates references to elements. T must be
// default-constructible: a freed slot holds a default T.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace QModules::EventsManager::detail {

template <class T, class Hash, class Equal>
class SlotSet {
public:
    void Reserve(std::size_t capacity) {
        m_slots.reserve(capacity);
        m_freeSlots.reserve(capacity);
        m_index.reserve(capacity);
    }

    // Returns the stored element, or nullptr when an equal one was present.
    T* Add(T value) {
        const std::size_t hash = Hash{}(value);
        if (Find(value, hash) != m_index.end()) return nullptr;
        std::uint32_t slot = 0;
        if (m_freeSlots.empty()) {
            slot = static_cast<std::uint32_t>(m_slots.size());
            m_slots.push_back({std::move(value), m_nextStamp++});
            m_slotCount = m_slots.size();
        } else {
            slot = m_freeSlots.back();
            m_freeSlots.pop_back();
            m_slots[slot] = {std::move(value), m_nextStamp++};
        }
        m_index.emplace(hash, slot);
        return &m_slots[slot].value;
    }

    // Returns whether an element equal to `key` was there. Hash and Equal
    // accept `key` beside T, so a lookup needs no element of its own.
    template <class Key>
    bool Remove(const Key& value) {
        const auto found = Find(value, Hash{}(value));
        if (found == m_index.end()) return false;
        const std::uint32_t slot = found->second;
        m_index.erase(found);
        m_slots[slot] = {T{}, kFree};
        m_freeSlots.push_back(slot);
        return true;
    }

    void Clear() {
        m_slots.clear();
        m_slotCount = 0;
        m_freeSlots.clear();
        m_index.clear();
    }

    // Calls visit(T&) as described at the top.
    template <class Visit>
    void ForEach(Visit&& visit) {
        const std::uint64_t walkStart = WalkStart();
        const std::size_t end = SlotCount();
        for (std::size_t slot = 0; slot < end && slot < SlotCount(); ++slot) {
            if (VisitedBy(slot, walkStart)) visit(m_slots[slot].value);
        }
    }

    // The parts of a walk, for a caller that walks by itself: a walk that
    // starts now visits the slots below SlotCount() (and still present)
    // whose element VisitedBy(slot, WalkStart()).
    [[nodiscard]] std::uint64_t WalkStart() const { return m_nextStamp; }
    [[nodiscard]] std::size_t SlotCount() const { return m_slotCount; }
    [[nodiscard]] bool VisitedBy(std::size_t slot, std::uint64_t walkStart) const {
        return m_slots[slot].stamp < walkStart;
    }
    [[nodiscard]] const T& At(std::size_t slot) const { return m_slots[slot].value; }

private:
    static constexpr std::uint64_t kFree = std::numeric_limits<std::uint64_t>::max();
    using Index = std::unordered_multimap<std::size_t, std::uint32_t>;

    template <class Key>
    [[nodiscard]] typename Index::iterator Find(const Key& value, std::size_t hash) {
        auto [first, last] = m_index.equal_range(hash);
        for (; first != last; ++first) {
            if (Equal{}(m_slots[first->second].value, value)) return first;
        }
        return m_index.end();
    }

    // A stamp is the insertion order, so that a walk leaves out what it did
    // not start with; kFree marks a freed slot (holding a default T), which
    // every walk leaves out. Kept beside the element: a walk reads both.
    struct Slot {
        T value;
        std::uint64_t stamp;
    };
    std::vector<Slot> m_slots;
    // m_slots.size(), which a walk reads first: stored, it costs a load
    // rather than a division by the slot's size.
    std::size_t m_slotCount = 0;
    std::vector<std::uint32_t> m_freeSlots;  // most recently freed last
    Index m_index;                            // element hash -> slot
    std::uint64_t m_nextStamp = 0;
};

}  // namespace QModules::EventsManager::detail
