#pragma once
// UIEvent<Args...>: the notification of an interface control (a click, a
// changed value) with any number of listeners.
//
// Listeners come in two kinds. A member listener, AddListener<&T::Method>(t),
// has identity: the same method on the same target is one listener, added
// once and removed with RemoveListener<&T::Method>(t). A function listener
// (any callable) is told apart by the handle AddListener returns.
//
// Listeners run in the order they were added. During Invoke a listener may
// add listeners (they are first called by the next Invoke) and remove any
// listener, itself included (a removed listener is not called again, not even
// later in the same Invoke). A listener that throws is logged and the others
// still run. Main thread only.
//
// Listeners are borrowed: the owner of a member listener removes it before
// the target dies.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Log.h"

namespace Engine::UI {

template <class... Args>
class UIEvent {
public:
    using Handle = std::uint64_t;

    UIEvent() = default;
    // Listeners belong to one control; copying one would double the calls.
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    Handle AddListener(std::function<void(Args...)> listener) {
        const Handle handle = m_nextHandle++;
        m_entries.push_back({std::move(listener), nullptr, nullptr, handle, false});
        return handle;
    }

    template <auto Method, class T>
    void AddListener(T& target) {
        if (Find(&target, &Thunk<Method, T>) != nullptr) return;
        m_entries.push_back({{}, &target, &Thunk<Method, T>, m_nextHandle++, false});
    }

    void RemoveListener(Handle handle) {
        for (Entry& entry : m_entries) {
            if (entry.handle == handle) entry.removed = true;
        }
        Compact();
    }

    template <auto Method, class T>
    void RemoveListener(T& target) {
        if (Entry* entry = Find(&target, &Thunk<Method, T>)) entry->removed = true;
        Compact();
    }

    void RemoveAllListeners() {
        for (Entry& entry : m_entries) entry.removed = true;
        Compact();
    }

    [[nodiscard]] std::size_t listenerCount() const {
        std::size_t count = 0;
        for (const Entry& entry : m_entries) count += entry.removed ? 0 : 1;
        return count;
    }

    void Invoke(Args... args) {
        ++m_invokeDepth;
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_entries[i].removed) continue;
            // A deque: listeners added meanwhile leave this entry in place.
            Entry& entry = m_entries[i];
            try {
                if (entry.thunk != nullptr) {
                    entry.thunk(entry.target, args...);
                } else {
                    entry.function(args...);
                }
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
        --m_invokeDepth;
        Compact();
    }

private:
    using ThunkFunction = void (*)(void*, Args...);

    template <auto Method, class T>
    static void Thunk(void* target, Args... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }

    struct Entry {
        std::function<void(Args...)> function;
        void* target;
        ThunkFunction thunk;
        Handle handle;
        bool removed;
    };

    Entry* Find(void* target, ThunkFunction thunk) {
        for (Entry& entry : m_entries) {
            if (!entry.removed && entry.target == target && entry.thunk == thunk) return &entry;
        }
        return nullptr;
    }

    // Removed entries stay until no Invoke runs, so a running listener is
    // never destroyed under its own feet.
    void Compact() {
        if (m_invokeDepth == 0) std::erase_if(m_entries, [](const Entry& entry) { return entry.removed; });
    }

    std::deque<Entry> m_entries;
    Handle m_nextHandle = 1;
    int m_invokeDepth = 0;
};

}  // namespace Engine::UI
