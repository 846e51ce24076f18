// Counts every allocation made through operator new (CountingNew), to
// show that a warmed-up bus sends without allocating.

#include <gtest/gtest.h>

#include "events/EventBus.h"
#include "tests/events/TestEvents.h"
#include "tests/support/CountingNew.h"

namespace QModulesTests::Events {
namespace {

using namespace QModules::EventsManager;

struct Counter {
    void OnPing(Ping&) { ++pings; }
    void OnPong(Pong&) { ++pongs; }
    int pings = 0;
    int pongs = 0;
};

// A listener that sends two events of its own from inside a delivery.
struct Forwarder {
    void OnPing(Ping&) {
        bus->Send(pong);
        bus->SendWithName(pong, "forwarded");
    }
    EventBus* bus;
    EventPtr<Pong> pong;
};

TEST(AllocationTest, AWarmedUpBusSendsWithoutAllocating) {
    EventBus bus;
    Counter counters[10];
    for (Counter& counter : counters) {
        bus.AddListener(Bind<&Counter::OnPing>(&counter));
        bus.AddListenerToName(Bind<&Counter::OnPong>(&counter), "forwarded");
    }
    Forwarder forwarder{&bus, MakeEvent<Pong>()};
    bus.AddListener(Bind<&Forwarder::OnPing>(&forwarder));
    const EventPtr<Ping> ping = MakeEvent<Ping>(1);
    bus.SendWithName(ping, "warm-up");  // grows the queue and the name table once

    const std::size_t before = Testing::AllocationCount();
    for (int i = 0; i < 100; ++i) bus.Send(ping);
    for (int i = 0; i < 100; ++i) bus.SendWithName(ping, "named");
    const std::size_t after = Testing::AllocationCount();

    EXPECT_EQ(after - before, 0U);
    EXPECT_EQ(counters[0].pings, 201);
    EXPECT_EQ(counters[9].pongs, 201);
}

}  // namespace
}  // namespace QModulesTests::Events
