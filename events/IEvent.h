#pragma once
// The interface of every event record, and Q_EVENT, the one-line declaration
// that every concrete event type puts first in its class body:
//
//     namespace GameTemplate::Events::Gameplay {
//     struct UnitDied final : QModules::EventsManager::Event {
//         Q_EVENT(UnitDied, QModules::EventsManager::Event)
//         explicit UnitDied(UnitBehaviour* unit) : unit(unit) {}
//         UnitBehaviour* unit;
//     };
//     }
//
// `Base` is the direct event base class. The type's default name is then
// "GameTemplate.Events.Gameplay.UnitDied" and a bubbling UnitDied reaches the
// listeners of Event, then of IEvent. Members after the macro are public.
// An event type has one chain of event bases (no second IEvent base). The
// declaration costs a send nothing: MakeEvent stamps the type into the event.
//
// Events are reference objects, created with MakeEvent and held through
// EventPtr (see EventPtr.h); identity of the instance is what the name table
// keys on. Events belong to the main thread.

#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "events/EventType.h"

namespace QModules::EventsManager {

inline constexpr bool BUBBLING_ENABLED_BY_DEFAULT = false;

template <class T>
class EventPtr;

namespace detail {
struct EventName;
class DeliveryGuard;
}  // namespace detail

class IEvent {
public:
    using EventSelfType = IEvent;

    // Forgets the instance's name, if it still has one.
    virtual ~IEvent();

    // Whether, after the listeners of the event's own type, those of its
    // ancestor event types are called too. Fixed at construction.
    [[nodiscard]] bool bubblesUp() const { return m_bubblesUp; }

    // The descriptor of the instance's run-time type. Events made by
    // MakeEvent know it from the start; others look it up once.
    [[nodiscard]] const EventType& GetEventType() const {
        if (m_eventType == nullptr) m_eventType = &DescribeEventType();
        return *m_eventType;
    }

    [[nodiscard]] static const EventType& StaticEventType();

protected:
    explicit IEvent(bool bubblesUp) noexcept : m_bubblesUp(bubblesUp) {}
    // A copy is a new instance: it starts with no owners and no name (and,
    // if it was sliced, has another type).
    IEvent(const IEvent& other) noexcept : m_bubblesUp(other.m_bubblesUp) {}
    IEvent& operator=(const IEvent&) noexcept { return *this; }

private:
    template <class T>
    friend class EventPtr;
    friend class IEventExtensions;
    friend class detail::DeliveryGuard;

    // Defined by Q_EVENT.
    [[nodiscard]] virtual const EventType& DescribeEventType() const = 0;

    // Main thread only, like the event: no field is atomic.
    mutable const EventType* m_eventType = nullptr;
    // The instance's entry in the name table (IEventExtensions), if it has a name.
    mutable detail::EventName* m_name = nullptr;
    mutable std::uint32_t m_references = 0;  // owners (EventPtr)
    bool m_bubblesUp;
    // While a bus delivers the instance, the release of its last owner
    // leaves the deleting to the bus (detail/DeliveryGuard.h).
    mutable bool m_inDelivery = false;
    mutable bool m_ownerless = false;
};

}  // namespace QModules::EventsManager

#define Q_EVENT(Type, Base)                                                                          \
public:                                                                                              \
    using EventSelfType [[maybe_unused]] = Type;                                                     \
    [[nodiscard]] static const ::QModules::EventsManager::EventType& StaticEventType() {             \
        static const ::QModules::EventsManager::EventType eventType(typeid(Type),                    \
                                                                    &Base::StaticEventType());       \
        return eventType;                                                                            \
    }                                                                                                \
                                                                                                     \
private:                                                                                             \
    [[nodiscard]] const ::QModules::EventsManager::EventType& DescribeEventType() const override {   \
        static_assert(std::is_base_of_v<Base, Type>, #Type " must derive from " #Base);              \
        return StaticEventType();                                                                    \
    }                                                                                                \
                                                                                                     \
public:
