#include "events/IEventExtensions.h"

#include "events/detail/IsBlank.h"

namespace QModules::EventsManager {
namespace detail {
namespace {

constexpr std::size_t kInitialNames = 3;

}  // namespace

EventNameTable::EventNameTable() { m_entries.reserve(kInitialNames); }

EventName& EventNameTable::Grow() { return *m_entries.emplace_back(std::make_unique<EventName>()); }

void EventNameTable::Write(EventName& entry, std::string_view text) {
    entry.text.assign(text);
    entry.version = ++m_versions;
}

}  // namespace detail

void IEventExtensions::ReleaseEntry(const IEvent& event) {
    if (event.m_name == nullptr) return;
    event.m_name->named = false;
    detail::EventNames().Give(*event.m_name);
    event.m_name = nullptr;
}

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
