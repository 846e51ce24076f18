// A delivery calls runs of listeners that share a bound function in one
// loop; these tests mix every kind of listener so that runs start and end
// between them, and change the listeners and the event's name on the way.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "events/EventBus.h"
#include "events/IEventExtensions.h"
#include "tests/events/TestEvents.h"

namespace QModulesTests::Events {
namespace {

using namespace QModules::EventsManager;
using ::testing::ElementsAre;

std::vector<std::string>* g_log = nullptr;

void FreeOnPing(Ping& event) { g_log->push_back("free:" + std::to_string(event.number)); }

// The low-level form: a callback known only by its invoker.
void InvokeRecorder(void* target, Ping& event) { static_cast<Recorder*>(target)->OnEventSent(event); }

// A bound listener that runs an action before it notes its call.
struct Acting {
    void OnPing(Ping& event) {
        if (action) action(event);
        log->push_back(name + ":" + std::string(IEventExtensions::GetName(event)));
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void(Ping&)> action;
};

TEST(ListenerRunsTest, EveryKindOfListenerIsCalledInSlotOrderWhileRunsChange) {
    EventBus bus;
    std::vector<std::string> log;
    g_log = &log;
    Recorder object("object", log), second("second", log), third("third", log), raw("raw", log), last("last", log),
        added("added", log);
    Acting first{"first", &log, {}};
    bool changed = false;
    first.action = [&](Ping&) {
        if (std::exchange(changed, true)) return;
        bus.RemoveListener(Bind<&Recorder::OnPingByCallback>(&third));
        bus.AddListener(Bind<&Recorder::OnPingByCallback>(&added));
    };
    bus.AddListener(&object);
    bus.AddListener(Bind<&Acting::OnPing>(&first));
    bus.AddListener(Bind<&Recorder::OnPingByCallback>(&second));
    bus.AddListener(Bind<&Recorder::OnPingByCallback>(&third));
    bus.AddListener(Bind<&FreeOnPing>());
    bus.AddListener(Callback<void(Ping&)>(&raw, &InvokeRecorder));
    bus.AddListener(Bind<&Recorder::OnPingByCallback>(&last));

    bus.Send(MakeEvent<Ping>(1));
    EXPECT_THAT(log, ElementsAre("object:1", "first:QModulesTests.Events.Ping", "second:1", "free:1", "raw:1",
                                 "last:1"))
        << "third is removed before its turn; added hears the next event";
    log.clear();
    bus.Send(MakeEvent<Ping>(2));
    EXPECT_THAT(log, ElementsAre("object:2", "first:QModulesTests.Events.Ping", "second:2", "added:2", "free:2",
                                 "raw:2", "last:2"))
        << "added takes the slot third left";
    g_log = nullptr;
}

TEST(ListenerRunsTest, NamedListenersFollowTheEventsNameAsItIsWhenTheirTurnComes) {
    EventBus bus;
    std::vector<std::string> log;
    Acting unnamed{"unnamed", &log, {}}, renaming{"renaming", &log, {}}, firstB{"firstB", &log, {}},
        secondA{"secondA", &log, {}}, secondB{"secondB", &log, {}};
    renaming.action = [](Ping& event) { IEventExtensions::SetName(event, "b"); };
    bus.AddListener(Bind<&Acting::OnPing>(&unnamed));
    bus.AddListenerToName(Bind<&Acting::OnPing>(&renaming), "a");
    bus.AddListenerToName(Bind<&Acting::OnPing>(&firstB), "b");
    bus.AddListenerToName(Bind<&Acting::OnPing>(&secondA), "a");
    bus.AddListenerToName(Bind<&Acting::OnPing>(&secondB), "b");

    const EventPtr<Ping> ping = MakeEvent<Ping>();
    bus.SendWithName(ping, "a");
    EXPECT_THAT(log, ElementsAre("unnamed:a", "renaming:b", "firstB:b", "secondB:b"));
    EXPECT_EQ(IEventExtensions::GetName(*ping), "QModulesTests.Events.Ping") << "the name goes with the delivery";

    // The same text again, and a name no one listens to: what was worked
    // out for the earlier name must not be reused.
    log.clear();
    renaming.action = {};
    bus.SendWithName(ping, "b");
    bus.SendWithName(ping, "c");
    EXPECT_THAT(log, ElementsAre("unnamed:b", "firstB:b", "secondB:b", "unnamed:c"));
}

// A listener of one bus hands the event to an idle second bus, whose
// listener drops the event's only owner: the event lives until the first
// bus is done with it.
TEST(ListenerRunsTest, AnEventLivesUntilItsOutermostDeliveryEnds) {
    struct Counted final : Event {
        Q_EVENT(Counted, Event)
        explicit Counted(int& count) : destroyed(&count) {}
        ~Counted() override { ++*destroyed; }
        int* destroyed;
    };
    struct Relay {
        void OnFirstBus(Counted& event) {
            second->Send(*held);
            seen.push_back(*event.destroyed);
        }
        void OnSecondBus(Counted& event) {
            *held = nullptr;
            seen.push_back(*event.destroyed);
        }
        EventBus* second;
        EventPtr<Counted>* held;
        std::vector<int> seen;
    };
    int destroyed = 0;
    EventPtr<Counted> held = MakeEvent<Counted>(destroyed);
    EventBus first;
    EventBus second;
    Relay relay{&second, &held, {}};
    first.AddListener(Bind<&Relay::OnFirstBus>(&relay));
    second.AddListener(Bind<&Relay::OnSecondBus>(&relay));

    first.Send(held);

    EXPECT_THAT(relay.seen, ElementsAre(0, 0));
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace QModulesTests::Events
