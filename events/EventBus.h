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
#include <vector>

#include "events/ASender.h"
#include "events/IEventBus.h"
#include "events/detail/EventQueue.h"

namespace QModules::EventsManager {

class EventBus : public IEventBus {
public:
    static constexpr bool BUBBLING_ENABLED_BY_DEFAULT = EventsManager::BUBBLING_ENABLED_BY_DEFAULT;

    EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // The process-wide bus, created on first use and never destroyed.
    [[nodiscard]] static EventBus& singleton();

    void SendWithName(EventPtr<IEvent> event, std::string_view name) override;
    void Send(EventPtr<IEvent> event) override;

    void AddRegistration(const ListenerRegistration& registration) override;
    void RemoveRegistration(const ListenerRegistration& registration) override;

    // True while this bus is draining its queue.
    [[nodiscard]] bool IsSending() const { return m_isSending; }

private:
    class DrainScope;

    [[nodiscard]] ASender& GetOrCreateSender(const ListenerRegistration& registration);
    [[nodiscard]] ASender* GetSender(const EventType& type) const;
    // Takes `event` when it has to be queued.
    void SendInternal(EventPtr<IEvent>&& event);
    void ProcessQueue();
    // Inlined: it is most of the path of every send.
    [[gnu::always_inline]] inline void Deliver(IEvent& event);
    void SendWithType(IEvent& event, const EventType& type);
    void BubbleUp(IEvent& event, const EventType& type);

    [[nodiscard]] static bool IsValidListener(const ListenerRegistration& registration);
    [[nodiscard]] static bool IsValidListenerAndName(const ListenerRegistration& registration);

    // Indexed by EventType::Index(); null where the type never had a listener.
    std::vector<std::unique_ptr<ASender>> m_senders;
    detail::EventQueue m_eventQueue;
    bool m_isSending = false;
};

}  // namespace QModules::EventsManager
