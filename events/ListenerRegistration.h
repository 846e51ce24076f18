#pragma once
// One registration or removal call in a form without templates, so that a bus
// can be implemented, or wrapped by another bus, through virtual functions.
// The typed operations of IReadOnlyEventBus build it; it lives for one call.

#include <memory>
#include <optional>
#include <string_view>

namespace QModules::EventsManager {

class ASender;
class EventType;

struct ListenerRegistration {
    // The event type listened to, and how to make a dispatcher for it.
    const EventType& eventType;
    std::unique_ptr<ASender> (*createSender)();
    // Points at the Callback<void(T&)> to register, T being eventType's type;
    // a listener object arrives already adapted to a callback.
    const void* callback;
    // False when the listener or callback handed in was missing.
    bool hasListener;
    // Set by the named forms.
    std::optional<std::string_view> eventName;
};

}  // namespace QModules::EventsManager
