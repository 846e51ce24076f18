#pragma once
// Event names: one table shared by the process maps an event instance to the
// name it is being sent with. Main thread only.

#include <cstddef>
#include <string>
#include <string_view>

#include "events/IEvent.h"

namespace QModules::EventsManager {

namespace detail {
// How many instances have a name now; while none has, sends and event
// destruction skip the table.
inline std::size_t namedEventCount = 0;
}  // namespace detail

class IEventExtensions {
public:
    IEventExtensions() = delete;

    // Stores or overwrites the instance's name. After warm-up this allocates
    // nothing for names no longer than those seen before.
    static void SetName(const IEvent& event, std::string_view name);
    // The stored name, else GetDefaultName. Valid until the instance's name is
    // set or removed.
    [[nodiscard]] static std::string_view GetName(const IEvent& event);
    // The qualified name of the event's run-time type ("GameTemplate.Events.Gameplay.UnitDied").
    [[nodiscard]] static std::string_view GetDefaultName(const IEvent& event);
    // Forgets the instance's name; nothing if it has none.
    static void RemoveName(const IEvent& event) {
        if (detail::namedEventCount != 0) RemoveStoredName(event);
    }

    // The key under which sends are counted: the qualified type name, followed
    // by a blank and the name when the event has a name of its own.
    [[nodiscard]] static std::string GetMetaDataName(const IEvent& event);
    // `typeName` when `eventName` is empty or white space, else "typeName eventName".
    [[nodiscard]] static std::string GetMetaDataName(std::string_view typeName, std::string_view eventName);

private:
    static void RemoveStoredName(const IEvent& event);
};

}  // namespace QModules::EventsManager
