#include "events/EventBus.h"

#include <utility>

#include "events/EventsManagerDebug.h"
#include "events/IEventExtensions.h"
#include "events/detail/NoDestructor.h"
#include "events/detail/SendChecks.h"

namespace QModules::EventsManager {
namespace {

constexpr std::size_t kInitialSenders = 100;
constexpr std::size_t kInitialQueue = 10;

}  // namespace

// Returns the bus to idle however the drain ends. Only a failure outside the
// listeners (they are caught one by one) gets here with events still queued;
// those are dropped, so a later send does not deliver them out of turn.
class EventBus::DrainScope {
public:
    explicit DrainScope(EventBus& bus) : m_bus(bus) { m_bus.m_isSending = true; }
    ~DrainScope() {
        if (!m_bus.m_eventQueue.Empty()) [[unlikely]] m_bus.m_eventQueue.Clear();
        m_bus.m_isSending = false;
    }
    DrainScope(const DrainScope&) = delete;
    DrainScope& operator=(const DrainScope&) = delete;

private:
    EventBus& m_bus;
};

EventBus::EventBus() : m_eventQueue(kInitialQueue) { m_senders.reserve(kInitialSenders); }

EventBus& EventBus::singleton() {
    static detail::NoDestructor<EventBus> bus;
    return *bus;
}

void EventBus::SendWithName(EventPtr<IEvent> event, std::string_view name) {
    if (!detail::IsValidEvent(event)) return;
    if (!detail::IsValidName(name)) return;
    IEventExtensions::SetName(*event, name);
    SendInternal(std::move(event));
}

void EventBus::Send(EventPtr<IEvent> event) {
    if (!detail::IsValidEvent(event)) return;
    SendInternal(std::move(event));
}

void EventBus::AddRegistration(const ListenerRegistration& registration) {
    if (!IsValidListenerAndName(registration)) return;
    GetOrCreateSender(registration).AddRegistration(registration);
}

void EventBus::RemoveRegistration(const ListenerRegistration& registration) {
    if (!IsValidListenerAndName(registration)) return;
    if (ASender* sender = GetSender(registration.eventType)) sender->RemoveRegistration(registration);
}

ASender& EventBus::GetOrCreateSender(const ListenerRegistration& registration) {
    const std::size_t index = registration.eventType.Index();
    if (index >= m_senders.size()) m_senders.resize(index + 1);
    std::unique_ptr<ASender>& sender = m_senders[index];
    if (!sender) sender = registration.createSender();
    return *sender;
}

ASender* EventBus::GetSender(const EventType& type) const {
    const std::size_t index = type.Index();
    return index < m_senders.size() ? m_senders[index].get() : nullptr;
}

inline void EventBus::Deliver(IEvent& event) {
    const EventType& type = event.GetEventType();
    SendWithType(event, type);
    BubbleUp(event, type);
    IEventExtensions::RemoveName(event);
}

void EventBus::SendInternal(EventPtr<IEvent>&& event) {
    if (m_isSending) {
        m_eventQueue.Push(std::move(event));
        return;
    }
    // The queue is empty whenever the bus is idle, so the event can be
    // delivered at once without passing through it.
    const DrainScope drain(*this);
    Deliver(*event);
    if (!m_eventQueue.Empty()) ProcessQueue();
}

void EventBus::ProcessQueue() {
    while (!m_eventQueue.Empty()) {
        const EventPtr<IEvent> event = m_eventQueue.Pop();
        Deliver(*event);
    }
}

// `type` is the event's own type or one of its ancestors, so no check is needed.
void EventBus::SendWithType(IEvent& event, const EventType& type) {
    if (ASender* sender = GetSender(type)) sender->Deliver(event);
}

void EventBus::BubbleUp(IEvent& event, const EventType& type) {
    if (!event.bubblesUp()) return;
    for (const EventType* ancestor : type.Hierarchy()) SendWithType(event, *ancestor);
}

bool EventBus::IsValidListener(const ListenerRegistration& registration) {
    if (registration.hasListener) return true;
    EventsManagerDebug::LogWarning("The listener can't be null");
    return false;
}

bool EventBus::IsValidListenerAndName(const ListenerRegistration& registration) {
    if (!IsValidListener(registration)) return false;
    return !registration.eventName.has_value() || detail::IsValidName(*registration.eventName);
}

}  // namespace QModules::EventsManager
