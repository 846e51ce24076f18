#include "events/EventBus.h"

#include "events/EventsManagerDebug.h"
#include "events/IEventExtensions.h"
#include "events/detail/NoDestructor.h"

namespace QModules::EventsManager {
namespace {

constexpr std::size_t kInitialSenders = 100;
constexpr std::size_t kInitialQueue = 10;

}  // namespace

EventBus::EventBus() : m_eventQueue(kInitialQueue) { m_senders.reserve(kInitialSenders); }

EventBus& EventBus::singleton() {
    static detail::NoDestructor<EventBus> bus;
    return *bus;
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
    if (!sender) {
        sender = registration.createSender();
        m_lastType = nullptr;
    }
    return *sender;
}

void EventBus::ProcessQueue() {
    while (!m_eventQueue.Empty()) {
        const EventPtr<IEvent> event = m_eventQueue.Pop();
        Deliver(*event);
    }
}

void EventBus::BubbleUp(IEvent& event, const EventType& type) {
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
