#pragma once
// The run-time description of an event type: its qualified name, used as the
// default event name, and its ancestor event types, used for bubbling. One
// descriptor exists per type, built on first use and never destroyed; looking
// it up during a send costs one virtual call.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace QModules::EventsManager {

class EventType {
public:
    // `base` is the descriptor of the nearest event base type, or nullptr for IEvent.
    EventType(const std::type_info& type, const EventType* base);
    EventType(const EventType&) = delete;
    EventType& operator=(const EventType&) = delete;

    // The descriptor of T, which must be declared with Q_EVENT.
    template <class T>
    [[nodiscard]] static const EventType& Of() {
        static_assert(std::is_same_v<typename T::EventSelfType, T>,
                      "declare the event type with Q_EVENT(Type, Base) in its class body");
        return T::StaticEventType();
    }

    // Namespace and type name joined by dots: "GameTemplate.Events.Gameplay.UnitDied".
    [[nodiscard]] std::string_view QualifiedName() const { return m_qualifiedName; }
    // The ancestor event types, nearest first, ending with IEvent; empty for IEvent.
    [[nodiscard]] std::span<const EventType* const> Hierarchy() const { return m_hierarchy; }
    // True when an event of this type is also an `other` (the same type or an ancestor).
    [[nodiscard]] bool IsA(const EventType& other) const { return &other == this || IsAncestor(other); }
    // A small number unique to this type in the process, for table lookups.
    [[nodiscard]] std::size_t Index() const { return m_index; }

private:
    [[nodiscard]] bool IsAncestor(const EventType& other) const;

    std::string m_qualifiedName;
    std::vector<const EventType*> m_hierarchy;
    std::size_t m_index;
};

}  // namespace QModules::EventsManager
