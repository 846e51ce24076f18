#pragma once
// Registration on a bus: what listener-side code is given.
//
// Listener objects are borrowed (the owner removes them before they die);
// callbacks are values whose targets are borrowed the same way. Registrations
// are sets: adding what is present, or removing what is absent, changes
// nothing. A listener may register and unregister listeners while it is being
// called, for any event type (see Sender.h for the type being delivered).
//
// T is deduced from the listener or callback; an object that listens to
// several types names the one meant: `bus.AddListener<UnitDied>(this)`.
// A bus implements the two virtual functions at the bottom; callers use the
// typed forms, which reduce to them.

#include <optional>
#include <string_view>

#include "events/Callback.h"
#include "events/EventType.h"
#include "events/IEventListener.h"
#include "events/ListenerRegistration.h"
#include "events/Sender.h"

namespace QModules::EventsManager {

class IReadOnlyEventBus {
public:
    virtual ~IReadOnlyEventBus() = default;

    // Hears every event of type T.
    template <class T>
    void AddListener(IEventListener<T>* listener) {
        Add<T>(detail::ListenerCallback(listener), listener != nullptr, std::nullopt);
    }
    // Hears events of type T while they carry `eventName`.
    template <class T>
    void AddListenerToName(IEventListener<T>* listener, std::string_view eventName) {
        Add<T>(detail::ListenerCallback(listener), listener != nullptr, eventName);
    }
    template <class T>
    void AddListener(Callback<void(T&)> callback) {
        Add<T>(callback, static_cast<bool>(callback), std::nullopt);
    }
    template <class T>
    void AddListenerToName(Callback<void(T&)> callback, std::string_view eventName) {
        Add<T>(callback, static_cast<bool>(callback), eventName);
    }
    template <class T>
    void RemoveListener(IEventListener<T>* listener) {
        Remove<T>(detail::ListenerCallback(listener), listener != nullptr, std::nullopt);
    }
    template <class T>
    void RemoveListenerFromName(IEventListener<T>* listener, std::string_view eventName) {
        Remove<T>(detail::ListenerCallback(listener), listener != nullptr, eventName);
    }
    template <class T>
    void RemoveListener(Callback<void(T&)> callback) {
        Remove<T>(callback, static_cast<bool>(callback), std::nullopt);
    }
    template <class T>
    void RemoveListenerFromName(Callback<void(T&)> callback, std::string_view eventName) {
        Remove<T>(callback, static_cast<bool>(callback), eventName);
    }

    virtual void AddRegistration(const ListenerRegistration& registration) = 0;
    virtual void RemoveRegistration(const ListenerRegistration& registration) = 0;

private:
    template <class T>
    void Add(const Callback<void(T&)>& callback, bool hasListener, std::optional<std::string_view> eventName) {
        AddRegistration({EventType::Of<T>(), &CreateSender<T>, &callback, hasListener, eventName});
    }
    template <class T>
    void Remove(const Callback<void(T&)>& callback, bool hasListener, std::optional<std::string_view> eventName) {
        RemoveRegistration({EventType::Of<T>(), &CreateSender<T>, &callback, hasListener, eventName});
    }
};

}  // namespace QModules::EventsManager
