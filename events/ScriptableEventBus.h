#pragma once
// ScriptableEventBus: a designer asset that scene objects share to talk over
// a bus of their own instead of the process-wide one. It has nothing to
// configure; the private EventBus behind it is made on first use and lives as
// long as the asset. Assets are plain objects made in code and handed to the
// objects that use them, which borrow them.

#include <memory>
#include <string_view>

#include "events/EventBus.h"

namespace QModules::EventsManager {

class ScriptableEventBus final : public IEventBus {
public:
    ScriptableEventBus() = default;
    ScriptableEventBus(const ScriptableEventBus&) = delete;
    ScriptableEventBus& operator=(const ScriptableEventBus&) = delete;

    void SendWithName(EventPtr<IEvent> event, std::string_view name) override;
    void Send(EventPtr<IEvent> event) override;
    void AddRegistration(const ListenerRegistration& registration) override;
    void RemoveRegistration(const ListenerRegistration& registration) override;

private:
    [[nodiscard]] EventBus& CachedEventBus();

    std::unique_ptr<EventBus> m_cachedEventBus;
};

}  // namespace QModules::EventsManager
