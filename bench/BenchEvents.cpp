// Sending one event to N listeners through the bus, against the floor (a loop
// over std::function) and Boost.Signals2, measured in the same run. Every
// listener does the same small amount of work.

#include <benchmark/benchmark.h>

#include <boost/signals2.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "events/Event.h"
#include "events/EventBus.h"

namespace BenchEvents {

using namespace QModules::EventsManager;

class Tick final : public Event {
    Q_EVENT(Tick, Event)

    int value = 1;
};

class Tock final : public Event {
    Q_EVENT(Tock, Event)
};

struct Listener {
    void OnTick(Tick& event) { total += event.value; }
    void OnTock(Tock&) { ++total; }
    long total = 0;
};

void BM_StdFunctionLoop(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(Tick&)>> functions;
    for (Listener& listener : listeners) functions.emplace_back([&listener](Tick& event) { listener.OnTick(event); });
    const auto event = MakeEvent<Tick>();
    for (auto _ : state) {
        for (const auto& function : functions) function(*event);
        benchmark::DoNotOptimize(listeners.front().total);
    }
}

void BM_Signals2(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    boost::signals2::signal<void(Tick&)> signal;
    for (Listener& listener : listeners) signal.connect([&listener](Tick& event) { listener.OnTick(event); });
    const auto event = MakeEvent<Tick>();
    for (auto _ : state) {
        signal(*event);
        benchmark::DoNotOptimize(listeners.front().total);
    }
}

void BM_EventBus_Send(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    EventBus bus;
    for (Listener& listener : listeners) bus.AddListener(Bind<&Listener::OnTick>(&listener));
    const EventPtr<Tick> event = MakeEvent<Tick>();
    for (auto _ : state) {
        bus.Send(event);
        benchmark::DoNotOptimize(listeners.front().total);
    }
}

// Half the listeners are registered to the name sent, half to another name.
void BM_EventBus_SendWithName(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    EventBus bus;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        bus.AddListenerToName(Bind<&Listener::OnTick>(&listeners[i]), i % 2 == 0 ? "hit" : "miss");
    }
    const EventPtr<Tick> event = MakeEvent<Tick>();
    for (auto _ : state) {
        bus.SendWithName(event, "hit");
        benchmark::DoNotOptimize(listeners.front().total);
    }
}

// One listener of Tick sends a Tock from inside its delivery; N listeners hear
// the Tock after it has been queued.
void BM_EventBus_NestedSend(benchmark::State& state) {
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    EventBus bus;
    struct Forwarder {
        void OnTick(Tick&) { bus->Send(tock); }
        EventBus* bus;
        EventPtr<Tock> tock;
    } forwarder{&bus, MakeEvent<Tock>()};
    bus.AddListener(Bind<&Forwarder::OnTick>(&forwarder));
    for (Listener& listener : listeners) bus.AddListener(Bind<&Listener::OnTock>(&listener));
    const EventPtr<Tick> event = MakeEvent<Tick>();
    for (auto _ : state) {
        bus.Send(event);
        benchmark::DoNotOptimize(listeners.front().total);
    }
}

BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_Signals2)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_EventBus_Send)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_EventBus_SendWithName)->Arg(10);
BENCHMARK(BM_EventBus_NestedSend)->Arg(10);

}  // namespace BenchEvents

BENCHMARK_MAIN();
