#include "events/detail/ListenerTable.h"

#include <utility>

#include "events/EventsManagerDebug.h"

namespace QModules::EventsManager::detail {

void ReportListenerFailure(const std::exception_ptr& failure) { EventsManagerDebug::LogException(failure); }

void WalkRuns(ListenerTable& table, IEvent& event) {
    table.WalkFrom(event, table.WalkStart(), table.SlotCount(), 0, table.IsNamed());
}

void ListenerTable::WalkFrom(IEvent& event, std::uint64_t start, std::size_t end, std::size_t slot,
                             std::size_t named) {
    while (slot < end) {
        if (named != 0) MatchNames(event);
        slot = m_listeners.At(slot).calls->runs[named](*this, event, start, end, slot);
    }
}

void ListenerTable::Add(Listener listener, std::string_view name) {
    listener.name = name.empty() ? 0 : FindName(name, true);
    if (m_listeners.Add(listener) == nullptr) {
        ReleaseName(listener.name);
    } else if (listener.name != 0) {
        ++m_namedListeners;
    }
    PickWalk();
}

void ListenerTable::Remove(Listener listener, std::string_view name) {
    if (!name.empty()) {
        listener.name = FindName(name, false);
        if (listener.name == 0) return;
    }
    if (!m_listeners.Remove(listener)) return;
    if (listener.name != 0) --m_namedListeners;
    ReleaseName(listener.name);
    PickWalk();
}

void ListenerTable::PickWalk() {
    m_walk = m_listeners.SlotCount() == 0 ? &WalkRuns : m_listeners.At(0).calls->walks[IsNamed()];
}

// A new user of the name is counted at once; Add gives the count back when
// the listener was there already.
std::uint32_t ListenerTable::FindName(std::string_view name, bool create) {
    if (const auto found = m_nameIndex.find(name); found != m_nameIndex.end()) {
        if (create) ++m_names[found->second - 1].users;
        return found->second;
    }
    if (!create) return 0;
    std::uint32_t index = 0;
    if (m_freeNames.empty()) {
        m_names.push_back({});
        m_matches.push_back(0);
        index = static_cast<std::uint32_t>(m_names.size());
    } else {
        index = m_freeNames.back();
        m_freeNames.pop_back();
    }
    m_names[index - 1] = {std::string(name), 1};
    m_nameIndex.emplace(std::string(name), index);
    ForgetMatch();
    return index;
}

void ListenerTable::ReleaseName(std::uint32_t name) {
    if (name == 0 || --m_names[name - 1].users != 0) return;
    m_nameIndex.erase(m_names[name - 1].text);
    m_names[name - 1].text.clear();
    m_freeNames.push_back(name);
    ForgetMatch();
}

void ListenerTable::Match(const IEvent& event) {
    const std::string_view current = IEventExtensions::GetName(event);
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        m_matches[i + 1] = m_names[i].users != 0 && m_names[i].text == current ? 1 : 0;
    }
    m_matched = IEventExtensions::GetNameKey(event);
    ++m_matchCount;
}

}  // namespace QModules::EventsManager::detail
