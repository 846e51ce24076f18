#pragma once
// Shared ownership of an event. The count lives in the event and is not atomic,
// so copying costs no more than a plain increment; an EventPtr and the events
// it owns stay on the main thread. MakeEvent is the only way to create one, so
// an event that a bus queues can never be a stack object that dies first.

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

#include "events/IEvent.h"

namespace QModules::EventsManager {

template <class T>
class EventPtr {
public:
    constexpr EventPtr() noexcept = default;
    constexpr EventPtr(std::nullptr_t) noexcept {}
    EventPtr(const EventPtr& other) noexcept : EventPtr(other.m_event) {}
    EventPtr(EventPtr&& other) noexcept : m_event(std::exchange(other.m_event, nullptr)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    EventPtr(const EventPtr<U>& other) noexcept : EventPtr(static_cast<T*>(other.m_event)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    EventPtr(EventPtr<U>&& other) noexcept : m_event(std::exchange(other.m_event, nullptr)) {}
    ~EventPtr() { Release(); }

    EventPtr& operator=(EventPtr other) noexcept {
        std::swap(m_event, other.m_event);
        return *this;
    }

    [[nodiscard]] T* get() const noexcept { return m_event; }
    [[nodiscard]] T& operator*() const noexcept { return *m_event; }
    [[nodiscard]] T* operator->() const noexcept { return m_event; }
    [[nodiscard]] explicit operator bool() const noexcept { return m_event != nullptr; }

private:
    template <class U>
    friend class EventPtr;
    template <class U, class... Args>
    friend EventPtr<U> MakeEvent(Args&&... args);

    explicit EventPtr(T* event) noexcept : m_event(event) {
        if (m_event != nullptr) ++m_event->m_references;
    }
    // Adopts a new event whose run-time type is exactly T.
    EventPtr(std::unique_ptr<T> event, const EventType& exactType) noexcept : EventPtr(event.release()) {
        m_event->m_eventType = &exactType;
    }

    void Release() noexcept {
        if (m_event == nullptr || --m_event->m_references != 0) return;
        if (m_event->m_inDelivery) [[unlikely]] {
            m_event->m_ownerless = true;
        } else {
            std::default_delete<T>{}(m_event);
        }
    }

    T* m_event = nullptr;
};

// Creates an event owned by the returned pointer:
// `bus.Send(MakeEvent<UnitDied>(unit))`. T must be declared with Q_EVENT.
template <class T, class... Args>
[[nodiscard]] EventPtr<T> MakeEvent(Args&&... args) {
    static_assert(std::is_base_of_v<IEvent, T>, "events derive from IEvent");
    return EventPtr<T>(std::make_unique<T>(std::forward<Args>(args)...), EventType::Of<T>());
}

}  // namespace QModules::EventsManager
