// Counts every allocation made through operator new in this test program, to
// show that a warmed-up bus sends without allocating.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "events/EventBus.h"
#include "tests/events/TestEvents.h"

namespace {
std::atomic<std::size_t> g_allocations{0};
}  // namespace

// The replacements pair malloc with free on purpose; GCC cannot see that the
// two operators belong together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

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

    const std::size_t before = g_allocations.load();
    for (int i = 0; i < 100; ++i) bus.Send(ping);
    for (int i = 0; i < 100; ++i) bus.SendWithName(ping, "named");
    const std::size_t after = g_allocations.load();

    EXPECT_EQ(after - before, 0U);
    EXPECT_EQ(counters[0].pings, 201);
    EXPECT_EQ(counters[9].pongs, 201);
}

}  // namespace
}  // namespace QModulesTests::Events
