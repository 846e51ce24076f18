// The listener order rule under any sequence of registrations and removals,
// against a plain model of slots and a stack of freed slots.

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "events/EventBus.h"
#include "tests/events/TestEvents.h"

namespace QModulesTests::Events {
namespace {

using namespace QModules::EventsManager;

// Few listeners make long sequences hit the same one again, which brings in repeated adds,
// removals of absent listeners and reused slots.
constexpr int kListeners = 6;

struct Change {
    bool add;
    int listener;
};

// Where each listener would be called: the slot it took, reusing the most
// recently freed slot first.
class SlotModel {
public:
    // Adding a present listener or removing an absent one changes nothing. Example: after adding
    // 0, 1, 2 and removing 0, then 2, the freed stack is [0, 2]. Adding 3 takes slot 2 and adding
    // 4 takes slot 0, so the call order is 4, 1, 3.
    void Apply(const Change& change) {
        const auto present = std::ranges::find(m_slots, change.listener);
        if (change.add && present == m_slots.end()) {
            if (m_freed.empty()) {
                m_slots.push_back(change.listener);
            } else {
                m_slots[m_freed.back()] = change.listener;
                m_freed.pop_back();
            }
        } else if (!change.add && present != m_slots.end()) {
            *present = kFree;
            // Slots are marked free but never erased, so the indexes kept here stay valid.
            m_freed.push_back(static_cast<std::size_t>(present - m_slots.begin()));
        }
    }

    [[nodiscard]] std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const int listener : m_slots) {
            // The ":0" is the number of the one ping the property sends.
            if (listener != kFree) calls.push_back(std::to_string(listener) + ":0");
        }
        return calls;
    }

private:
    // Lies outside the generated range 0 to 5, so searching for a listener can't match a free
    // slot.
    static constexpr int kFree = -1;
    std::vector<int> m_slots;
    std::vector<std::size_t> m_freed;
};

RC_GTEST_PROP(ListenerOrderProperty, FollowsTheSlotRule, ()) {
    // The upper bound of inRange is exclusive, so every generated value is a valid index into
    // listeners.
    const auto changes = *rc::gen::container<std::vector<Change>>(rc::gen::build<Change>(
        rc::gen::set(&Change::add), rc::gen::set(&Change::listener, rc::gen::inRange(0, kListeners))));
    EventBus bus;
    std::vector<std::string> log;
    // Held by pointer so that the addresses given to the bus don't depend on where the vector
    // keeps its elements.
    std::vector<std::unique_ptr<Recorder>> listeners;
    for (int i = 0; i < kListeners; ++i) listeners.push_back(std::make_unique<Recorder>(std::to_string(i), log));
    SlotModel model;

    for (const Change& change : changes) {
        if (change.add) {
            bus.AddListener(listeners[change.listener].get());
        } else {
            bus.RemoveListener(listeners[change.listener].get());
        }
        model.Apply(change);
    }
    // A single send after all changes is enough, because the final order depends on the whole
    // sequence.
    bus.Send(MakeEvent<Ping>(0));

    RC_ASSERT(log == model.Calls());
}

}  // namespace
}  // namespace QModulesTests::Events
