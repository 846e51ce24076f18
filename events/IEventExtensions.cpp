/*
 * Stores event names in a hash table keyed by the event's address, and builds metadata keys from a
 * type name and an event name. A lookup that finds no entry falls back to the type's qualified
 * name. Set and Remove refresh detail::namedEventCount, which Find and RemoveName test before
 * touching the table.
 */
#include "events/IEventExtensions.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "events/detail/IsBlank.h"
#include "events/detail/NoDestructor.h"

namespace QModules::EventsManager {
namespace {

// Removed entries keep their node (and the name's buffer) for the next name,
// so that named sends stop allocating once the table has warmed up.
class EventNameTable {
public:
    EventNameTable() { m_eventNames.reserve(3); }

    void Set(const IEvent* event, std::string_view name) {
        if (const auto found = m_eventNames.find(event); found != m_eventNames.end()) {
            found->second.assign(name);
            // Overwriting leaves the size unchanged, so the count needs no refresh.
            return;
        }
        if (m_spareNodes.empty()) {
            m_eventNames.emplace(event, name);
        } else {
            Map::node_type node = std::move(m_spareNodes.back());
            m_spareNodes.pop_back();
            // A key may be changed only while its node is outside the map; the insert below then
            // hashes the new address.
            node.key() = event;
            node.mapped().assign(name);
            m_eventNames.insert(std::move(node));
        }
        detail::namedEventCount = m_eventNames.size();
    }

    [[nodiscard]] const std::string* Find(const IEvent* event) const {
        if (detail::namedEventCount == 0) return nullptr;
        const auto found = m_eventNames.find(event);
        return found == m_eventNames.end() ? nullptr : &found->second;
    }

    void Remove(const IEvent* event) {
        // For an event without a name, extract yields an empty node, which must not join the
        // spares. A node is allocated only when no spare is left, so nodes never outnumber the
        // peak of events named at once.
        if (Map::node_type node = m_eventNames.extract(event)) m_spareNodes.push_back(std::move(node));
        detail::namedEventCount = m_eventNames.size();
    }

private:
    using Map = std::unordered_map<const IEvent*, std::string>;
    Map m_eventNames;
    std::vector<Map::node_type> m_spareNodes;
};

EventNameTable& Names() {
    static detail::NoDestructor<EventNameTable> table;
    return *table;
}

}  // namespace

void IEventExtensions::SetName(const IEvent& event, std::string_view name) { Names().Set(&event, name); }

std::string_view IEventExtensions::GetName(const IEvent& event) {
    const std::string* name = Names().Find(&event);
    return name != nullptr ? std::string_view(*name) : GetDefaultName(event);
}

std::string_view IEventExtensions::GetDefaultName(const IEvent& event) {
    return event.GetEventType().QualifiedName();
}

void IEventExtensions::RemoveStoredName(const IEvent& event) { Names().Remove(&event); }

std::string IEventExtensions::GetMetaDataName(const IEvent& event) {
    const std::string_view typeName = GetDefaultName(event);
    const std::string_view eventName = GetName(event);
    // A name equal to the type's own adds nothing: type "A.B" named "A.B" gives "A.B", while
    // "Boss" gives "A.B Boss".
    return eventName == typeName ? std::string(typeName) : GetMetaDataName(typeName, eventName);
}

std::string IEventExtensions::GetMetaDataName(std::string_view typeName, std::string_view eventName) {
    std::string name(typeName);
    if (detail::IsBlank(eventName)) return name;
    name.append(" ").append(eventName);
    return name;
}

}  // namespace QModules::EventsManager
