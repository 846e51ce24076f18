#pragma once
// The listeners of one event type as its dispatcher keeps them, and their
// delivery.
//
// A delivery is a SlotSet walk (see SlotSet.h for what listeners may change
// meanwhile). Listeners registered with the same bound function -- the same
// handler of many objects of one class, which is how a game listens -- are
// called in runs: the run's loop knows the function at compile time and
// calls it directly, where calling each listener through a pointer would
// cost an indirect call apiece. A listener that throws is reported through
// ReportListenerFailure and the others are still called.
//
// Names are kept once per table, and which of them the current name of the
// event being delivered is gets worked out again only when that name is not
// the one last worked out: a name sent again and again costs a run no more
// than a look at each listener's entry.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "events/IEvent.h"
#include "events/IEventExtensions.h"
#include "events/IEventListener.h"
#include "events/detail/SlotSet.h"
#include "events/detail/StringHash.h"

namespace QModules::EventsManager::detail {

class ListenerTable;

// What a registered callback's function needs at compile time: the loops
// of a run of its listeners, [0] when none of the table's listeners is named
// and [1] otherwise, and the same loops as the start of a whole delivery.
struct ListenerCalls {
    // Calls the listener at `slot` and the ones right after it that have
    // these calls too, as far as the walk that started at `start` over the
    // slots below `end` visits them (slots are only ever added, so each of
    // those stays there for the whole walk); returns the first slot it leaves
    // to the caller, which is after `slot`.
    using Run = std::size_t (*)(ListenerTable& table, IEvent& event, std::uint64_t start, std::size_t end,
                                std::size_t slot);
    // A delivery whose first slot holds a listener with these calls: the run
    // from that slot, then the rest of the walk. The caller needs to keep
    // nothing across the call, which is most of a delivery to one listener.
    using Walk = void (*)(ListenerTable& table, IEvent& event);
    Run runs[2];
    Walk walks[2];
};

// The calls of a free slot: none; a walk that starts there, or in an empty
// table, is a walk of runs.
inline std::size_t SkipSlot(ListenerTable&, IEvent&, std::uint64_t, std::size_t, std::size_t slot) { return slot + 1; }
void WalkRuns(ListenerTable& table, IEvent& event);
inline constexpr ListenerCalls kNoCalls{{&SkipSlot, &SkipSlot}, {&WalkRuns, &WalkRuns}};

struct Listener {
    void* target = nullptr;
    // The callback's invoker, its type erased; with the target and the name
    // it is the registration's identity.
    void (*invoke)() = nullptr;
    const ListenerCalls* calls = &kNoCalls;
    // 0 when unnamed, else 1 + the index of its name in the table.
    std::uint32_t name = 0;

    bool operator==(const Listener& other) const {
        return target == other.target && invoke == other.invoke && name == other.name;
    }
};

struct ListenerHash {
    std::size_t operator()(const Listener& listener) const noexcept {
        const std::size_t target = std::hash<const void*>{}(listener.target);
        const std::size_t function = std::hash<std::uintptr_t>{}(reinterpret_cast<std::uintptr_t>(listener.invoke));
        return (target ^ (function + 0x9e3779b97f4a7c15ULL + (target << 6) + (target >> 2))) + listener.name;
    }
};

// Logs a listener's failure through the module's LogException.
void ReportListenerFailure(const std::exception_ptr& failure);

class ListenerTable {
public:
    void Reserve(std::size_t capacity) { m_listeners.Reserve(capacity); }

    // An empty name registers the unnamed kind. Adding what is present, or
    // removing what is absent, changes nothing.
    void Add(Listener listener, std::string_view name);
    void Remove(Listener listener, std::string_view name);

    void Deliver(IEvent& event) { m_walk(*this, event); }
    // The walk of Deliver from `slot` on, one run after another; `named`
    // is IsNamed() as it was when the walk started.
    void WalkFrom(IEvent& event, std::uint64_t start, std::size_t end, std::size_t slot, std::size_t named);

    // For the walks.
    [[nodiscard]] std::uint64_t WalkStart() const { return m_listeners.WalkStart(); }
    [[nodiscard]] std::size_t SlotCount() const { return m_listeners.SlotCount(); }
    // Which kind of runs a walk that starts now calls: a listener named
    // later is not visited by it as a named one.
    [[nodiscard]] std::size_t IsNamed() const { return m_namedListeners != 0 ? 1 : 0; }
    // Works out which name `event` has now, unless it is the one worked out last.
    void MatchNames(const IEvent& event) {
        if (IEventExtensions::GetNameKey(event) != m_matched) Match(event);
    }
    // Whether `event` carries a name, the one MatchNames worked out last.
    // Reads no more than the event's name entry: a walk that finds it so
    // calls nothing before its listeners.
    [[nodiscard]] bool MatchedName(const IEvent& event) const {
        return IEventExtensions::HasName(event) && IEventExtensions::GetNameKey(event) == m_matched;
    }

    // For the runs.
    [[nodiscard]] bool VisitedBy(std::uint64_t start, std::size_t slot) const {
        return m_listeners.VisitedBy(slot, start);
    }
    [[nodiscard]] const Listener& At(std::size_t slot) const { return m_listeners.At(slot); }
    // Per Listener::name, whether that listener hears the event last handed
    // to MatchNames (which a named run's caller does first): it is unnamed,
    // or named as the event. Valid as long as Changed(watch) is false for a
    // watch taken after MatchNames, so that a run reads it from a register.
    [[nodiscard]] const char* Heard() const { return m_matches.data(); }
    // What MatchNames worked out holds until a listener renames a delivered
    // event or a delivery of another event works names out here: until the
    // watch taken after it shows a change.
    struct NameWatch {
        std::uint64_t renames;
        std::uint64_t matches;
    };
    [[nodiscard]] NameWatch Watch() const { return {renamesInDelivery, m_matchCount}; }
    [[nodiscard]] bool Changed(const NameWatch& watch) const {
        return watch.renames != renamesInDelivery || watch.matches != m_matchCount;
    }

private:
    struct Name {
        std::string text;
        std::size_t users = 0;  // 0: a free entry
    };

    // The index + 1 of `name`, made when `create`; 0 when there is none.
    [[nodiscard]] std::uint32_t FindName(std::string_view name, bool create);
    void ReleaseName(std::uint32_t name);
    void Match(const IEvent& event);
    // The names have changed: the next MatchNames works them out again.
    void ForgetMatch() {
        m_matched = {};
        ++m_matchCount;
    }
    // After a change of the listeners: the walk that a delivery starts with
    // from now on, picked here so that a send needs only one load to start.
    void PickWalk();

    SlotSet<Listener, ListenerHash, std::equal_to<>> m_listeners;
    std::size_t m_namedListeners = 0;
    // The walk of the first slot's calls as PickWalk last chose it.
    ListenerCalls::Walk m_walk = &WalkRuns;
    std::vector<Name> m_names;
    std::vector<std::uint32_t> m_freeNames;
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> m_nameIndex;
    // Per name (0: unnamed, which always matches), whether it is the name
    // last worked out, which MatchNames knows by its key. One entry more
    // than there are names, free ones included.
    std::vector<char> m_matches{1};
    IEventExtensions::NameKey m_matched{};
    std::uint64_t m_matchCount = 0;  // changes of m_matches
};

// The run loops of the listeners of event type T whose calls are Call's.
template <class T, class Call, bool Named>
std::size_t CallRun(ListenerTable& table, IEvent& event, std::uint64_t start, std::size_t end, std::size_t slot);

template <class T, class Call, bool Named>
void CallWalk(ListenerTable& table, IEvent& event);

template <class T, class Call>
inline constexpr ListenerCalls kListenerCalls{{&CallRun<T, Call, false>, &CallRun<T, Call, true>},
                                              {&CallWalk<T, Call, false>, &CallWalk<T, Call, true>}};

template <class T, class Call, bool Named>
std::size_t CallRun(ListenerTable& table, IEvent& event, std::uint64_t start, std::size_t end, std::size_t slot) {
    T& typed = static_cast<T&>(event);
    [[maybe_unused]] const ListenerTable::NameWatch watch = table.Watch();
    [[maybe_unused]] const char* const heard = table.Heard();
    do {
        if (!table.VisitedBy(start, slot)) continue;
        const Listener& listener = table.At(slot);
        if (listener.calls != &kListenerCalls<T, Call>) break;
        if constexpr (Named) {
            if (heard[listener.name] == 0) continue;
        }
        // Copies: the call may change the table and so move or free `listener`.
        void* const target = listener.target;
        void (*const invoke)() = listener.invoke;
        try {
            Call::Invoke(target, invoke, typed);
        } catch (...) {
            ReportListenerFailure(std::current_exception());
        }
        // The call may have renamed the event, or delivered another one
        // here: the caller works the name out again.
        if constexpr (Named) {
            if (table.Changed(watch)) [[unlikely]] return slot + 1;
        }
    } while (++slot < end);
    return slot;
}

template <class T, class Call, bool Named>
void CallWalk(ListenerTable& table, IEvent& event) {
    const std::uint64_t start = table.WalkStart();
    const std::size_t end = table.SlotCount();
    if constexpr (Named) {
        // Otherwise the walk of runs works the names out first.
        if (!table.MatchedName(event)) [[unlikely]] return WalkRuns(table, event);
    }
    const std::size_t slot = CallRun<T, Call, Named>(table, event, start, end, 0);
    if (slot < end) [[unlikely]] table.WalkFrom(event, start, end, slot, Named ? 1 : 0);
}

// The calls of a member function bound to its object.
template <auto Function, class Class>
struct MemberCall {
    template <class T>
    static void Invoke(void* target, void (*)(), T& event) {
        (static_cast<Class*>(target)->*Function)(event);
    }
};

// The calls of a free function.
template <auto Function>
struct FreeCall {
    template <class T>
    static void Invoke(void*, void (*)(), T& event) {
        Function(event);
    }
};

// The calls of a listener object.
struct ListenerObjectCall {
    template <class T>
    static void Invoke(void* target, void (*)(), T& event) {
        static_cast<IEventListener<T>*>(target)->OnEventSent(event);
    }
};

// The calls of a callback known only by its invoker.
struct InvokerCall {
    template <class T>
    static void Invoke(void* target, void (*invoke)(), T& event) {
        reinterpret_cast<void (*)(void*, T&)>(invoke)(target, event);
    }
};

}  // namespace QModules::EventsManager::detail
