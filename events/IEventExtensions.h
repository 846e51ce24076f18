#pragma once
// Event names: one table shared by the process maps an event instance to the
// name it is being sent with. Main thread only.
//
// The table keeps each name in an entry of its own that the instance points
// at, so that reading an instance's name, which a delivery does for every
// named listener, is a load or two. An instance keeps its entry, named or
// not, from its first name until it is destroyed: sending it again with a
// name touches nothing shared.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "events/IEvent.h"
#include "events/detail/NoDestructor.h"

namespace QModules::EventsManager {

namespace detail {

// An instance's entry in the name table.
struct EventName {
    std::string text;
    // Unique to this text in this entry: it changes whenever the text does.
    std::uint64_t version = 0;
    // Whether the instance has this name now; false between sends.
    bool named = false;
    EventName* nextSpare = nullptr;
};

// The entries of the names in use, and spare ones that keep their text for
// the next names, so that named sends stop allocating once warmed up, and a
// name sent again and again keeps its version. An entry never moves while an
// instance points at it.
class EventNameTable {
public:
    EventNameTable();

    [[nodiscard]] EventName& Take() {
        if (m_spare == nullptr) [[unlikely]] return Grow();
        EventName& entry = *m_spare;
        m_spare = entry.nextSpare;
        return entry;
    }
    void Give(EventName& entry) {
        entry.nextSpare = m_spare;
        m_spare = &entry;
    }
    void Write(EventName& entry, std::string_view text);

private:
    EventName& Grow();

    std::vector<std::unique_ptr<EventName>> m_entries;
    EventName* m_spare = nullptr;  // the most recently given back first
    std::uint64_t m_versions = 0;
};

// The process's table; it is never destroyed, so that events torn down
// during static destruction can still give their names back.
[[nodiscard]] inline EventNameTable& EventNames() {
    static NoDestructor<EventNameTable> table;
    return *table;
}

// Counts the names set or removed while their instance was being
// delivered, so that a delivery can tell cheaply that its event may have
// been renamed by a listener.
inline std::uint64_t renamesInDelivery = 0;

// Names are short: comparing them in place beats calling memcmp.
[[nodiscard]] inline bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace detail

class IEventExtensions {
public:
    IEventExtensions() = delete;

    // Stores or overwrites the instance's name. After warm-up this allocates
    // nothing for names no longer than those seen before.
    static void SetName(const IEvent& event, std::string_view name) {
        if (event.m_name == nullptr) event.m_name = &detail::EventNames().Take();
        detail::EventName& entry = *event.m_name;
        if (entry.version == 0 || !detail::SameText(entry.text, name)) detail::EventNames().Write(entry, name);
        entry.named = true;
        if (event.m_inDelivery) [[unlikely]] ++detail::renamesInDelivery;
    }
    // Whether the instance is being sent with a name of its own.
    [[nodiscard]] static bool HasName(const IEvent& event) { return event.m_name != nullptr && event.m_name->named; }
    // The stored name, else GetDefaultName. Valid until the instance's name is
    // set or removed.
    [[nodiscard]] static std::string_view GetName(const IEvent& event) {
        return HasName(event) ? std::string_view(event.m_name->text) : GetDefaultName(event);
    }
    // Tells names apart without reading them: a key seen once always stands
    // for the same name (not the other way round).
    struct NameKey {
        const void* entry;
        std::uint64_t version;
        bool operator==(const NameKey&) const = default;
    };
    [[nodiscard]] static NameKey GetNameKey(const IEvent& event) {
        if (HasName(event)) return {event.m_name, event.m_name->version};
        return {&event.GetEventType(), 0};
    }
    // The qualified name of the event's run-time type ("GameTemplate.Events.Gameplay.UnitDied").
    [[nodiscard]] static std::string_view GetDefaultName(const IEvent& event) {
        return event.GetEventType().QualifiedName();
    }
    // Forgets the instance's name; nothing if it has none.
    static void RemoveName(const IEvent& event) {
        if (event.m_name == nullptr) return;
        event.m_name->named = false;
        if (event.m_inDelivery) [[unlikely]] ++detail::renamesInDelivery;
    }

    // The key under which sends are counted: the qualified type name, followed
    // by a blank and the name when the event has a name of its own.
    [[nodiscard]] static std::string GetMetaDataName(const IEvent& event);
    // `typeName` when `eventName` is empty or white space, else "typeName eventName".
    [[nodiscard]] static std::string GetMetaDataName(std::string_view typeName, std::string_view eventName);

private:
    friend class IEvent;

    // Gives the instance's entry back, at its end.
    static void ReleaseEntry(const IEvent& event);
};

}  // namespace QModules::EventsManager
