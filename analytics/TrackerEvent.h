#pragma once
// TrackerEvent: a process-wide event with several listeners, each held by a
// Subscription token that removes it when the token goes away.
//
// Subscribing and unsubscribing may happen on any thread. Raise() calls the
// listeners in subscription order on a snapshot: a listener subscribed during
// a raise is first called by the next raise; a listener unsubscribed during a
// raise (by itself or another) is not called after that. A listener's
// exception ends the raise and reaches the raiser. Arguments are borrowed for
// the call: a listener copies what it keeps.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "analytics/Subscription.h"

namespace QModules::Analytics {

template <class... Args>
class TrackerEvent {
public:
    using Listener = std::function<void(Args...)>;

    TrackerEvent() : m_state(std::make_shared<State>()) {}
    TrackerEvent(const TrackerEvent&) = delete;
    TrackerEvent& operator=(const TrackerEvent&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        auto slot = std::make_shared<Slot>(std::move(listener));
        {
            const std::lock_guard lock(m_state->mutex);
            auto slots = std::make_shared<Slots>(*m_state->slots);
            slots->push_back(slot);
            m_state->slots = std::move(slots);
        }
        return Subscription([weakState = std::weak_ptr<State>(m_state), slot] {
            slot->active = false;
            if (const auto state = weakState.lock()) state->Remove(slot);
        });
    }

    [[nodiscard]] bool HasSubscribers() const { return !Snapshot()->empty(); }

    void Raise(Args... args) const {
        const std::shared_ptr<const Slots> slots = Snapshot();
        for (const auto& slot : *slots) {
            if (slot->active) slot->listener(args...);
        }
    }

private:
    struct Slot {
        explicit Slot(Listener l) : listener(std::move(l)) {}
        Listener listener;
        std::atomic<bool> active{true};
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    struct State {
        std::mutex mutex;
        std::shared_ptr<const Slots> slots = std::make_shared<const Slots>();

        void Remove(const std::shared_ptr<Slot>& slot) {
            const std::lock_guard lock(mutex);
            auto remaining = std::make_shared<Slots>();
            remaining->reserve(slots->size());
            for (const auto& s : *slots) {
                if (s != slot) remaining->push_back(s);
            }
            slots = std::move(remaining);
        }
    };

    [[nodiscard]] std::shared_ptr<const Slots> Snapshot() const {
        const std::lock_guard lock(m_state->mutex);
        return m_state->slots;
    }

    std::shared_ptr<State> m_state;
};

}  // namespace QModules::Analytics
