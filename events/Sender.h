#pragma once
// The dispatcher of event type T and its listener set.
//
// A delivery calls the listeners in the set's slot order (detail/SlotSet.h):
// the order of first registration, except that a new registration takes the
// slot of the most recently removed one. A listener registered to a name is
// called only while the event's current name equals it; an unnamed send
// carries the type's qualified name. A listener that throws is reported
// through LogException and the others are still called.
//
// During a delivery, listeners may add and remove listeners of T too: those
// present when it started are called once each unless removed before their
// turn; those added during it hear the next event.

#include <cstddef>
#include <memory>
#include <string_view>

#include "events/ASender.h"
#include "events/Callback.h"
#include "events/IEventListener.h"
#include "events/detail/ListenerTable.h"

namespace QModules::EventsManager {

namespace detail {

template <class T>
void CallListener(void* listener, T& event) {
    static_cast<IEventListener<T>*>(listener)->OnEventSent(event);
}

// A listener object as a callback whose identity is the object; it never equals
// a callback made with Bind.
template <class T>
[[nodiscard]] Callback<void(T&)> ListenerCallback(IEventListener<T>* listener) {
    if (listener == nullptr) return {};
    return {listener, &CallListener<T>, &kListenerCalls<T, ListenerObjectCall>};
}

}  // namespace detail

template <class T>
class Sender final : public ASender {
public:
    static constexpr std::size_t kInitialCapacity = 100;

    Sender() : ASender(EventType::Of<T>()) { m_listeners.Reserve(kInitialCapacity); }

    // No validation here: the bus validates; a missing listener or callback
    // is not stored. Adding what is present, or removing what is absent,
    // changes nothing.
    void AddListener(IEventListener<T>* listener) { Add(detail::ListenerCallback(listener), {}); }
    void AddListenerToName(IEventListener<T>* listener, std::string_view eventName) {
        Add(detail::ListenerCallback(listener), eventName);
    }
    void AddListener(Callback<void(T&)> callback) { Add(callback, {}); }
    void AddListenerToName(Callback<void(T&)> callback, std::string_view eventName) { Add(callback, eventName); }
    void RemoveListener(IEventListener<T>* listener) { Remove(detail::ListenerCallback(listener), {}); }
    void RemoveListenerFromName(IEventListener<T>* listener, std::string_view eventName) {
        Remove(detail::ListenerCallback(listener), eventName);
    }
    void RemoveListener(Callback<void(T&)> callback) { Remove(callback, {}); }
    void RemoveListenerFromName(Callback<void(T&)> callback, std::string_view eventName) {
        Remove(callback, eventName);
    }

    void AddRegistration(const ListenerRegistration& registration) override {
        Add(CallbackOf(registration), registration.eventName.value_or(std::string_view{}));
    }
    void RemoveRegistration(const ListenerRegistration& registration) override {
        Remove(CallbackOf(registration), registration.eventName.value_or(std::string_view{}));
    }

private:
    [[nodiscard]] static const Callback<void(T&)>& CallbackOf(const ListenerRegistration& registration) {
        return *static_cast<const Callback<void(T&)>*>(registration.callback);
    }
    [[nodiscard]] static detail::Listener ListenerOf(const Callback<void(T&)>& callback) {
        const detail::ListenerCalls* calls = callback.listenerCalls();
        return {callback.target(), reinterpret_cast<void (*)()>(callback.invoker()),
                calls != nullptr ? calls : &detail::kListenerCalls<T, detail::InvokerCall>};
    }

    void Add(Callback<void(T&)> callback, std::string_view eventName) {
        if (callback) m_listeners.Add(ListenerOf(callback), eventName);
    }
    void Remove(Callback<void(T&)> callback, std::string_view eventName) {
        if (callback) m_listeners.Remove(ListenerOf(callback), eventName);
    }
};

template <class T>
[[nodiscard]] std::unique_ptr<ASender> CreateSender() {
    return std::make_unique<Sender<T>>();
}

}  // namespace QModules::EventsManager
