/*
 * Fixes the delivery rules of the event bus: who hears an event, in which order, and what happens
 * when listeners send, throw, or change the registrations in the middle of a delivery. Listeners
 * append short entries such as "first:1" to a shared log, and the order of that log is what the
 * tests compare. Sends made during a delivery are queued, so the outermost Send returns only after
 * the queue has been worked off. Listeners are registered by address, and the tests keep them
 * alive while the bus can still call them.
 */
#include "events/EventBus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "events/EventsManagerDebug.h"
#include "events/IEventExtensions.h"
#include "events/SimpleEventListener.h"
#include "events/ValueEvent.h"
#include "tests/events/TestEvents.h"

namespace QModulesTests::Events {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace QModules::EventsManager;

// A Ping listener that runs an action before recording itself.
struct Scripted : IEventListener<Ping> {
    Scripted(std::string name, std::vector<std::string>& log, std::function<void(Ping&)> action = {})
        : name(std::move(name)), log(&log), action(std::move(action)) {}
    void OnEventSent(Ping& event) override {
        // An empty std::function must not be called, as it would throw. Because the action runs
        // before the entry is written, an action that throws leaves no entry in the log.
        if (action) action(event);
        log->push_back(name + ":" + std::to_string(event.number));
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void(Ping&)> action;
};

// The full text of a bus warning, header included. Exceptions thrown by listeners are logged
// without this header.
std::string Warning(std::string_view text) { return std::string(EventsManagerDebug::HEADER) + std::string(text); }

class EventBusTest : public ::testing::Test {
protected:
    void SendPing(int number) { bus.Send(MakeEvent<Ping>(number)); }

    EventBus bus;
    std::vector<std::string> log;
};

TEST_F(EventBusTest, EventsSentByListenersWaitForTheCurrentDeliveryAndKeepTheirOrder) {
    Recorder pongs("pong", log);
    Scripted first("first", log, [&](Ping& event) {
        // Only the first event triggers further sends; otherwise each delivery would queue new
        // events and the outer Send would never return.
        if (event.number != 1) return;
        bus.Send(MakeEvent<Ping>(2));
        bus.Send(MakeEvent<Pong>());
        bus.Send(MakeEvent<Ping>(3));
        EXPECT_TRUE(bus.IsSending());
    });
    Recorder second("second", log);
    bus.AddListener(&first);
    bus.AddListener(&second);
    bus.AddListener(Bind<&Recorder::OnPong>(&pongs));

    SendPing(1);

    // Event 1 reaches both listeners before anything queued is delivered. If the nested sends were
    // delivered at once, "first:2" would stand before "first:1", since the action runs ahead of
    // the recording.
    EXPECT_THAT(log, ElementsAre("first:1", "second:1", "first:2", "second:2", "pong", "first:3", "second:3"));
    EXPECT_FALSE(bus.IsSending());
}

TEST_F(EventBusTest, AFailingListenerIsLoggedWithoutHeaderAndDeliveryGoesOn) {
    const Engine::ScopedLogCapture capture;
    Scripted throwsStd("std", log, [](Ping& event) {
        // Throws for the first event only, so the second one shows that a failing listener stays
        // registered.
        if (event.number == 1) throw std::runtime_error("boom");
    });
    Scripted throwsOther("other", log, [](Ping& event) {
        // An int is not a std::exception and has no message to log, so this takes the path that
        // reports an unknown exception.
        if (event.number == 1) throw 42;
    });
    Recorder last("last", log);
    bus.AddListener(&throwsStd);
    bus.AddListener(&throwsOther);
    bus.AddListener(&last);

    SendPing(1);
    // The sending state must be cleared although listeners threw; left set, it would make later
    // sends look like nested ones.
    EXPECT_FALSE(bus.IsSending());
    SendPing(2);

    EXPECT_THAT(log, ElementsAre("last:1", "std:2", "other:2", "last:2"));
    EXPECT_THAT(capture.Messages(Engine::LogLevel::Exception),
                ElementsAre("std::runtime_error: boom", "unknown exception"));
}

TEST_F(EventBusTest, DuplicateRegistrationsAreStoredOnceButNamedAndUnnamedAreDistinct) {
    Recorder object("object", log);
    Recorder callbackTarget("callback", log);
    bus.AddListener(&object);
    bus.AddListener(&object);
    // The same object under a name is a registration of its own. The send named "A" therefore
    // reaches it twice, the unnamed one once.
    bus.AddListenerToName(&object, "A");
    bus.AddListener(Bind<&Recorder::OnPingByCallback>(&callbackTarget));
    bus.AddListener(Bind<&Recorder::OnPingByCallback>(&callbackTarget));

    SendPing(1);
    bus.SendWithName(MakeEvent<Ping>(2), "A");

    EXPECT_THAT(log, ElementsAre("object:1", "callback:1", "object:2", "object:2", "callback:2"));
}

TEST_F(EventBusTest, NamedSendsReachUnnamedListenersAndThoseOfTheirName) {
    Recorder unnamed("unnamed", log);
    Recorder toA("A", log);
    Recorder toB("B", log);
    Recorder toTypeName("typeName", log);
    bus.AddListener(&unnamed);
    bus.AddListenerToName(&toA, "A");
    bus.AddListenerToName(Bind<&Recorder::OnPingByCallback>(&toB), "B");
    // An event sent without a name goes by its type's name, so this listener hears the first send
    // and neither of the named ones.
    bus.AddListenerToName(&toTypeName, "QModulesTests.Events.Ping");

    SendPing(1);
    bus.SendWithName(MakeEvent<Ping>(2), "A");
    // Names are compared with regard to case: "a" is not "A", and only the unnamed listener hears
    // this event.
    bus.SendWithName(MakeEvent<Ping>(3), "a");

    EXPECT_THAT(log, ElementsAre("unnamed:1", "typeName:1", "unnamed:2", "A:2", "unnamed:3"));
}

TEST_F(EventBusTest, TheNameIsAttachedDuringDeliveryOnly) {
    std::vector<std::string> seen;
    Scripted reader("reader", log, [&](Ping& event) { seen.emplace_back(IEventExtensions::GetName(event)); });
    bus.AddListener(&reader);
    // One event object is used for both sends, so a name left behind by the first would show up in
    // the second.
    const EventPtr<Ping> event = MakeEvent<Ping>(1);

    bus.SendWithName(event, "x");
    // With no delivery under way, the name falls back to the type's name.
    EXPECT_EQ(IEventExtensions::GetName(*event), "QModulesTests.Events.Ping");
    bus.Send(event);

    EXPECT_THAT(seen, ElementsAre("x", "QModulesTests.Events.Ping"));
}

TEST_F(EventBusTest, RemovalNeedsAnEqualRegistrationOnly) {
    Recorder target("target", log);
    Recorder other("other", log);
    bus.AddListener(Bind<&Recorder::OnPingByCallback>(&target));
    bus.AddListenerToName(Bind<&Recorder::OnPingByCallback>(&other), "A");
    bus.AddListener(&other);

    // This pair of function and object is registered only under "A", so an unnamed removal finds
    // nothing to remove.
    bus.RemoveListener(Bind<&Recorder::OnPingByCallback>(&other));  // not registered unnamed
    bus.RemoveListenerFromName(&other, "A");                        // the object, not the callback
    bus.RemoveListener(Bind<&Recorder::OnPingByCallback>(&target));  // a fresh, equal callback
    bus.SendWithName(MakeEvent<Ping>(1), "A");

    // Both entries come from the same recorder, once through the callback under "A" and once
    // through the unnamed object registration. The target is gone.
    EXPECT_THAT(log, ElementsAre("other:1", "other:1"));
}

TEST_F(EventBusTest, TypesWithoutListenersAreSilentlyIgnored) {
    const Engine::ScopedLogCapture capture;
    Recorder recorder("ping", log);
    bus.AddListener(&recorder);

    // Removing from a type that has no listeners at all must pass without a warning, like the
    // sends that follow.
    bus.RemoveListener(Bind<&Recorder::OnPong>(&recorder));
    bus.Send(MakeEvent<Pong>());
    bus.SendWithName(MakeEvent<Pong>(), "A");
    bus.Send(MakeEvent<ValueEvent<int>>(3));

    EXPECT_THAT(log, IsEmpty());
    EXPECT_THAT(capture.Lines(), IsEmpty());
    EXPECT_FALSE(bus.IsSending());
}

TEST_F(EventBusTest, ANewListenerTakesTheSlotOfTheMostRecentlyRemovedOne) {
    std::vector<std::unique_ptr<Recorder>> listeners;
    for (const char* name : {"1", "2", "3", "4", "5", "6"}) listeners.push_back(std::make_unique<Recorder>(name, log));
    for (int i = 0; i < 4; ++i) bus.AddListener(listeners[i].get());

    // Freed slots are reused last in, first out. Removing 2 and then 3 leaves 3's slot on top, so
    // 5 goes there and 6 into 2's slot, giving the order 1, 6, 5, 4. Delivery follows the slots
    // and not the time of registration.
    bus.RemoveListener(listeners[1].get());
    bus.RemoveListener(listeners[2].get());
    bus.AddListener(listeners[4].get());  // takes 3's slot
    bus.AddListener(listeners[5].get());  // then 2's
    SendPing(0);

    EXPECT_THAT(log, ElementsAre("1:0", "6:0", "5:0", "4:0"));
}

// Changes to the listeners of the type being delivered, made by a listener.
// Listeners present at the start are called once unless removed before their
// turn; listeners added during the delivery first hear the next event.
struct ChangeDuringDelivery {
    const char* name;
    // Called once, by listener b while it handles event 1. Indices 0 to 2 are a, b and c, which
    // are registered at the start; index 3 is n, which is ready but not registered.
    std::function<void(EventBus&, std::vector<std::unique_ptr<Scripted>>&)> change;
    std::vector<std::string> firstSend;
    std::vector<std::string> secondSend;
};

// Lets the test framework print a failing case by its name; without it the framework would fall
// back to dumping the bytes of the struct.
void PrintTo(const ChangeDuringDelivery& change, std::ostream* out) { *out << change.name; }

class ChangesDuringDeliveryTest : public ::testing::TestWithParam<ChangeDuringDelivery> {};

TEST_P(ChangesDuringDeliveryTest, AreSafeAndFollowTheOrderRule) {
    EventBus bus;
    std::vector<std::string> log;
    // Held by pointer so that each listener keeps its address when the vector grows. One case adds
    // hundreds of entries while b is running, and both the bus and the running action rely on b
    // staying where it is.
    std::vector<std::unique_ptr<Scripted>> listeners;
    for (const char* name : {"a", "b", "c", "n"}) listeners.push_back(std::make_unique<Scripted>(name, log));
    bool changed = false;
    listeners[1]->action = [&](Ping&) {
        // std::exchange returns the old value, so the change is made on b's first call only and
        // the second event runs without further changes.
        if (std::exchange(changed, true)) return;
        // This runs before b writes its own entry, which is why "b:1" appears even in the cases
        // where b removes itself.
        GetParam().change(bus, listeners);
    };
    for (int i = 0; i < 3; ++i) bus.AddListener(listeners[i].get());

    bus.Send(MakeEvent<Ping>(1));
    // Takes the entries of the first event and leaves the log empty for the second.
    const std::vector<std::string> first = std::exchange(log, {});
    bus.Send(MakeEvent<Ping>(2));

    EXPECT_EQ(first, GetParam().firstSend);
    EXPECT_EQ(log, GetParam().secondSend);
}

// The lambda at the end turns each case's name into part of the test name, so these names must be
// unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EventBus, ChangesDuringDeliveryTest,
    ::testing::Values(
        ChangeDuringDelivery{"RemoveLater", [](auto& bus, auto& l) { bus.RemoveListener(l[2].get()); }, {"a:1", "b:1"},
                             {"a:2", "b:2"}},
        ChangeDuringDelivery{"RemoveItself", [](auto& bus, auto& l) { bus.RemoveListener(l[1].get()); },
                             {"a:1", "b:1", "c:1"}, {"a:2", "c:2"}},
        ChangeDuringDelivery{"RemoveAndReAddItself",
                             [](auto& bus, auto& l) {
                                 // The slot freed here is taken again at once by the same
                                 // listener, so the order stays a, b, c. Nor may b be called a
                                 // second time for the event it is handling.
                                 bus.RemoveListener(l[1].get());
                                 bus.AddListener(l[1].get());
                             },
                             {"a:1", "b:1", "c:1"}, {"a:2", "b:2", "c:2"}},
        ChangeDuringDelivery{"ReplaceEarlier",
                             [](auto& bus, auto& l) {
                                 // The slot lies before the one being delivered, so n could not be
                                 // reached in this delivery anyway; for the next event it comes
                                 // first.
                                 bus.RemoveListener(l[0].get());
                                 bus.AddListener(l[3].get());
                             },
                             {"a:1", "b:1", "c:1"}, {"n:2", "b:2", "c:2"}},
        ChangeDuringDelivery{"ReplaceLater",
                             [](auto& bus, auto& l) {
                                 // Here the freed slot is still ahead. c must no longer be called,
                                 // and n, which now sits in c's place, must not be called in its
                                 // stead because it was added during the delivery.
                                 bus.RemoveListener(l[2].get());
                                 bus.AddListener(l[3].get());
                             },
                             {"a:1", "b:1"}, {"a:2", "b:2", "n:2"}},
        ChangeDuringDelivery{"MoveEarlierToTheEnd",
                             [](auto& bus, auto& l) {
                                 // a has already heard event 1, and its new slot after c is still
                                 // ahead of the delivery. It must not hear the same event twice.
                                 bus.RemoveListener(l[0].get());
                                 bus.AddListener(l[3].get());  // takes a's slot
                                 bus.AddListener(l[0].get());  // a new slot after c
                             },
                             {"a:1", "b:1", "c:1"}, {"n:2", "b:2", "c:2", "a:2"}},
        ChangeDuringDelivery{"GrowPastTheReservedRoom",
                             [](auto& bus, auto& l) {
                                 // The extra listeners keep a pointer to this log and outlive the
                                 // lambda, so it cannot be an ordinary local. Their entries stay
                                 // out of the log that is compared.
                                 static std::vector<std::string> unused;
                                 // So many additions are meant to make the bus enlarge its storage
                                 // in the middle of a delivery, which then has to go on correctly
                                 // with the listeners it started with.
                                 for (int i = 0; i < 300; ++i) {
                                     l.push_back(std::make_unique<Scripted>("extra", unused));
                                     bus.AddListener(l.back().get());
                                 }
                                 // After the growth the rules of "ReplaceLater" must still hold: c
                                 // is skipped, and n takes its slot but waits for the next event.
                                 bus.RemoveListener(l[2].get());
                                 bus.AddListener(l[3].get());
                             },
                             {"a:1", "b:1"}, {"a:2", "b:2", "n:2"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(EventBusTest, WarningsHaveTheirExactTextsAndChangeNothing) {
    const Engine::ScopedLogCapture capture;
    Recorder recorder("recorder", log);
    const EventPtr<Ping> event = MakeEvent<Ping>(1);

    bus.Send(nullptr);
    // Both arguments are bad and only one warning is expected: the event is checked before the
    // name.
    bus.SendWithName(nullptr, "   ");
    bus.SendWithName(event, "");
    bus.SendWithName(event, " \t\n");
    // The type has to be spelled out, since nullptr gives the compiler nothing to deduce it from.
    bus.AddListener<Ping>(nullptr);
    // As with events, the missing listener is reported ahead of the blank name.
    bus.AddListenerToName<Ping>(nullptr, "");
    // An empty callback is treated like a null listener and gets the same text.
    bus.AddListener(Callback<void(Ping&)>{});
    bus.AddListenerToName(&recorder, "");
    bus.AddListenerToName(Bind<&Recorder::OnPingByCallback>(&recorder), "\t");
    bus.RemoveListener<Ping>(nullptr);
    bus.RemoveListenerFromName(&recorder, " ");
    // A valid send at the end shows that none of the refused registrations above was stored: the
    // log stays empty.
    bus.Send(event);

    const std::string nullEvent = Warning("Can't send null events");
    const std::string badName = Warning("The event name can't be null or empty");
    const std::string nullListener = Warning("The listener can't be null");
    EXPECT_THAT(capture.Messages(Engine::LogLevel::Warning),
                ElementsAre(nullEvent, nullEvent, badName, badName, nullListener, nullListener, nullListener, badName,
                            badName, nullListener, badName));
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(EventBusTest, BubblingEventsReachTheirAncestorTypesNearestFirst) {
    Recorder ping("Ping", log);
    Recorder loud("LoudPing", log);
    Recorder event("Event", log);
    Recorder namedEvent("Event named x", log);
    Recorder any("IEvent", log);
    // The listeners are registered roughly from the most general type to the most specific, so the
    // expected order can only come from the event's type chain and not from the order of
    // registration.
    bus.AddListener<IEvent>(Bind<&Recorder::OnAnyEvent>(&any));
    bus.AddListener(Bind<Event, &Recorder::OnAnyEvent>(&event));
    bus.AddListenerToName(Bind<Event, &Recorder::OnAnyEvent>(&namedEvent), "x");
    bus.AddListener(&ping);
    bus.AddListener(Bind<LoudPing, &Recorder::OnPingByCallback>(&loud));

    bus.Send(MakeEvent<LoudPing>(1, true));
    // With bubbling off, only listeners of the event's own type are called, hence the single entry
    // for event 2.
    bus.Send(MakeEvent<LoudPing>(2, false));
    // The name applies at each level of the chain: "Event named x" is called right after the
    // unnamed Event listener and before the climb to IEvent.
    bus.SendWithName(MakeEvent<LoudPing>(3, true), "x");

    EXPECT_THAT(log, ElementsAre("LoudPing:1", "Ping:1", "Event", "IEvent",  //
                                 "LoudPing:2",                            //
                                 "LoudPing:3", "Ping:3", "Event", "Event named x", "IEvent"));
}

TEST_F(EventBusTest, TheBusKeepsAnEventAliveWhileDeliveringIt) {
    struct Counted final : Event {
        Q_EVENT(Counted, Event)
        explicit Counted(int& destroyed) : destroyed(&destroyed) {}
        // Counts destructions in a variable outside the event, so the count can still be read once
        // the event is gone.
        ~Counted() override { ++*destroyed; }
        int* destroyed;
    };
    int destroyed = 0;
    EventPtr<Counted> held = MakeEvent<Counted>(destroyed);
    std::vector<int> seenDestroyed;
    auto release = [&](Counted& event) {
        // Clears the very pointer that was passed to Send. If the bus did not hold a reference of
        // its own, the event would be destroyed here, and the second listener would be given a
        // dead object.
        held = nullptr;  // the sender's only reference
        seenDestroyed.push_back(*event.destroyed);
    };
    struct Listener : IEventListener<Counted> {
        explicit Listener(std::function<void(Counted&)> action) : action(std::move(action)) {}
        void OnEventSent(Counted& event) override { action(event); }
        std::function<void(Counted&)> action;
    };
    Listener first(release);
    Listener second([&](Counted& event) { seenDestroyed.push_back(*event.destroyed); });
    bus.AddListener(&first);
    bus.AddListener(&second);

    bus.Send(held);

    EXPECT_THAT(seenDestroyed, ElementsAre(0, 0));
    // Exactly one destruction, and it has happened by the time Send returns: the bus lets go of
    // its reference when the delivery is over.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(EventBusTest, ASenderReportsAnEventOfAnotherType) {
    const Engine::ScopedLogCapture capture;
    Sender<Ping> sender;
    Recorder recorder("recorder", log);
    sender.AddListener(&recorder);

    // A Pong is not a Ping, so nothing is delivered. The error is written to the log as an
    // exception and does not reach the caller.
    sender.Send(*MakeEvent<Pong>());
    // A LoudPing is also a Ping, so the sender accepts it and the listener for Ping hears it.
    sender.SendWithName(*MakeEvent<LoudPing>(7), "x");

    EXPECT_THAT(log, ElementsAre("recorder:7"));
    EXPECT_THAT(capture.Messages(Engine::LogLevel::Exception),
                ElementsAre("std::invalid_argument: QModulesTests.Events.Pong is not a QModulesTests.Events.Ping"));
}

TEST(SimpleEventListenerTest, PrefersTheCallbackWithTheEvent) {
    std::vector<std::string> log;
    Recorder withEvent("with", log);
    struct Counter {
        void Count() { ++count; }
        int count = 0;
    } counter;
    EventBus bus;
    SimpleEventListener<Ping> both(Bind<&Recorder::OnPingByCallback>(&withEvent));
    // A callback without parameters is enough for listeners that need to know only that the event
    // happened.
    SimpleEventListener<Ping> without(Bind<&Counter::Count>(&counter));
    // With nothing to call, this listener must let the event pass without failing.
    SimpleEventListener<Ping> empty{Callback<void()>{}};
    bus.AddListener(&both);
    bus.AddListener(&without);
    bus.AddListener(&empty);

    bus.Send(MakeEvent<Ping>(4));

    EXPECT_THAT(log, ElementsAre("with:4"));
    EXPECT_EQ(counter.count, 1);
}

TEST(EventBusSingletonTest, IsOneBusAndValueEventsCarryTheirValue) {
    EventBus& bus = EventBus::singleton();
    EXPECT_EQ(&bus, &EventBus::singleton());
    std::vector<int> values;
    struct Listener : IEventListener<ValueEvent<int>> {
        explicit Listener(std::vector<int>& values) : values(&values) {}
        void OnEventSent(ValueEvent<int>& event) override { values->push_back(event.value); }
        std::vector<int>* values;
    } listener(values);
    bus.AddListener(&listener);

    // Without an argument the event carries a zero value, which is the first entry expected below.
    bus.Send(MakeEvent<ValueEvent<int>>());
    bus.Send(MakeEvent<ValueEvent<int>>(5));
    // The singleton lives on after this test while the listener is a local, so it has to be
    // removed before the scope ends. The last send shows that the removal worked: 6 is never
    // recorded.
    bus.RemoveListener(&listener);
    bus.Send(MakeEvent<ValueEvent<int>>(6));

    EXPECT_THAT(values, ElementsAre(0, 5));
}

}  // namespace
}  // namespace QModulesTests::Events
