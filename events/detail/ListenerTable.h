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

// What a registered callback's function needs at compile time: the loops of
// a run of its listeners, [0] when none of the table's listeners is named
// and [1] otherwise.
struct ListenerCalls {
    // Calls the listener at `slot` and the ones right after it that have
    // these calls too, as far as the walk that started at `start` over the
    // slots below `end` visits them (slots are only ever added, so each of
    // those stays there for the whole walk); returns the first slot it leaves
    // to the caller, which is after `slot`.
    using Run = std::size_t (*)(ListenerTable& table, IEvent& event, std::uint64_t start, std::size_t end,
                                std::size_t slot);
    Run runs[2];
};

// The calls of a free slot: none.
inline std::size_t SkipSlot(ListenerTable&, IEvent&, std::uint64_t, std::size_t, std::size_t slot) { return slot + 1; }
inline constexpr ListenerCalls kNoCalls{{&SkipSlot, &SkipSlot}};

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

    void Deliver(IEvent& event) {
        const std::uint64_t start = m_listeners.WalkStart();
        const std::size_t end = m_listeners.SlotCount();
        // A listener named later is not visited by this walk.
        const std::size_t named = m_namedListeners != 0 ? 1 : 0;
        for (std::size_t slot = 0; slot < end;) {
            if (named != 0) MatchNames(event);
            slot = m_listeners.At(slot).calls->runs[named](*this, event, start, end, slot);
        }
    }

    // For the runs.
    [[nodiscard]] bool VisitedBy(std::uint64_t start, std::size_t slot) const {
        return m_listeners.VisitedBy(slot, start);
    }
    [[nodiscard]] const Listener& At(std::size_t slot) const { return m_listeners.At(slot); }
    // Unnamed, or named as the event last handed to MatchNames (which a
    // named run's caller does first).
    [[nodiscard]] bool Hears(std::uint32_t name) const { return m_matches[name] != 0; }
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
    // Works out which name `event` has now, unless it is the one worked out last.
    void MatchNames(const IEvent& event) {
        if (IEventExtensions::GetNameKey(event) != m_matched) Match(event);
    }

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

    SlotSet<Listener, ListenerHash, std::equal_to<>> m_listeners;
    std::size_t m_namedListeners = 0;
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

template <class T, class Call>
inline constexpr ListenerCalls kListenerCalls{{&CallRun<T, Call, false>, &CallRun<T, Call, true>}};

template <class T, class Call, bool Named>
std::size_t CallRun(ListenerTable& table, IEvent& event, std::uint64_t start, std::size_t end, std::size_t slot) {
    T& typed = static_cast<T&>(event);
    [[maybe_unused]] const ListenerTable::NameWatch watch = table.Watch();
    do {
        if (!table.VisitedBy(start, slot)) continue;
        const Listener& listener = table.At(slot);
        if (listener.calls != &kListenerCalls<T, Call>) break;
        if constexpr (Named) {
            if (!table.Hears(listener.name)) continue;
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
