#pragma once
// The event bus. The game shares one, EventBus::singleton(); buses built
// directly have their own dispatchers, queue and sending state, while type
// descriptors and event names are shared by all.
//
//     EventBus::singleton().AddListener(Bind<&Spawner::OnUnitDied>(this));
//     EventBus::singleton().Send(MakeEvent<UnitDied>(unit));
//
// Single-threaded: main thread only, no locks. A listener may send (the event
// is queued behind the current delivery) and may add or remove listeners of
// any type. A listener that throws is logged and delivery goes on; the bus is
// idle again when every send returns. Sends allocate nothing once the bus has
// warmed up: its queue has grown to the longest backlog seen and, for named
// sends, the name table to the most names held at once.

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "events/ASender.h"
#include "events/IEventBus.h"
#include "events/IEventExtensions.h"
#include "events/detail/DeliveryGuard.h"
#include "events/detail/EventQueue.h"
#include "events/detail/SendChecks.h"

namespace QModules::EventsManager {

class EventBus : public IEventBus {
public:
    static constexpr bool BUBBLING_ENABLED_BY_DEFAULT = EventsManager::BUBBLING_ENABLED_BY_DEFAULT;

    EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // The process-wide bus, created on first use and never destroyed.
    [[nodiscard]] static EventBus& singleton();

    // Inline: a caller that knows the bus is an EventBus has its send
    // compiled into its own code.
    void SendWithName(EventPtr<IEvent> event, std::string_view name) override {
        if (!detail::IsValidEvent(event.get()) || !detail::IsValidName(name)) return;
        IEventExtensions::SetName(*event, name);
        SendInternal(std::move(event));
    }
    void Send(EventPtr<IEvent> event) override {
        if (!detail::IsValidEvent(event.get())) return;
        SendInternal(std::move(event));
    }
    // The same sends for a caller that knows the bus is an EventBus: the
    // bus takes no share of the event unless it has to queue it.
    template <class T>
    void Send(const EventPtr<T>& event) {
        if (!detail::IsValidEvent(event.get())) return;
        if (m_isSending) [[unlikely]] {
            m_eventQueue.Push(event);
            return;
        }
        DeliverNow(*event);
    }
    template <class T>
    void SendWithName(const EventPtr<T>& event, std::string_view name) {
        if (!detail::IsValidEvent(event.get()) || !detail::IsValidName(name)) return;
        IEventExtensions::SetName(*event, name);
        if (m_isSending) [[unlikely]] {
            m_eventQueue.Push(event);
            return;
        }
        DeliverNow(*event);
    }

    void AddRegistration(const ListenerRegistration& registration) override;
    void RemoveRegistration(const ListenerRegistration& registration) override;

    // True while this bus is draining its queue.
    [[nodiscard]] bool IsSending() const { return m_isSending; }

private:
    [[nodiscard]] ASender& GetOrCreateSender(const ListenerRegistration& registration);
    [[nodiscard]] ASender* GetSender(const EventType& type) const {
        const std::size_t index = type.Index();
        return index < m_senders.size() ? m_senders[index].get() : nullptr;
    }
    // GetSender for a send: most sends repeat the type of the one before,
    // and remembering its dispatcher spares the lookup's chain of loads.
    [[nodiscard]] ASender* SenderToDeliver(const EventType& type) {
        if (&type == m_lastType) [[likely]] return m_lastSender;
        m_lastType = &type;
        m_lastSender = GetSender(type);
        return m_lastSender;
    }
    // Takes `event` when it has to be queued; `event` keeps it alive while
    // it is delivered, whatever the listeners drop.
    void SendInternal(EventPtr<IEvent>&& event) {
        if (m_isSending) [[unlikely]] {
            m_eventQueue.Push(std::move(event));
            return;
        }
        DeliverNow(*event);
    }
    // The queue is empty whenever the bus is idle, so an event sent then is
    // delivered at once without passing through it. The bus is idle again
    // however the drain ends: only a failure outside the listeners (they are
    // caught one by one) ends it with events still queued; those are dropped,
    // so a later send does not deliver them out of turn.
    void DeliverNow(IEvent& event) {
        const detail::DeliveryGuard alive(event);
        m_isSending = true;
        try {
            DeliverToListeners(event);
            alive.RemoveName();
            if (!m_eventQueue.Empty()) [[unlikely]] ProcessQueue();
        } catch (...) {
            m_eventQueue.Clear();
            m_isSending = false;
            throw;
        }
        m_isSending = false;
    }
    void ProcessQueue();
    // Inline, like the two below: they are most of the path of every send.
    void Deliver(IEvent& event) {
        DeliverToListeners(event);
        IEventExtensions::RemoveName(event);
    }
    void DeliverToListeners(IEvent& event) {
        const EventType& type = event.GetEventType();
        SendWithType(event, type);
        if (event.bubblesUp()) [[unlikely]] BubbleUp(event, type);
    }
    // `type` is the event's own type or one of its ancestors, so no check is needed.
    void SendWithType(IEvent& event, const EventType& type) {
        if (ASender* sender = SenderToDeliver(type)) sender->Deliver(event);
    }
    void BubbleUp(IEvent& event, const EventType& type);

    [[nodiscard]] static bool IsValidListener(const ListenerRegistration& registration);
    [[nodiscard]] static bool IsValidListenerAndName(const ListenerRegistration& registration);

    // Indexed by EventType::Index(); null where the type never had a listener.
    std::vector<std::unique_ptr<ASender>> m_senders;
    // The dispatcher of the type last delivered (null: it had none); a new
    // dispatcher empties it.
    const EventType* m_lastType = nullptr;
    ASender* m_lastSender = nullptr;
    detail::EventQueue m_eventQueue;
    bool m_isSending = false;
};

}  // namespace QModules::EventsManager
