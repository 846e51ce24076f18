#pragma once
// Event types and a recording listener shared by the events tests.

#include <string>
#include <vector>

#include "events/Event.h"
#include "events/IEventListener.h"

namespace QModulesTests::Events {

class Ping : public QModules::EventsManager::Event {
    Q_EVENT(Ping, QModules::EventsManager::Event)

    explicit Ping(int number = 0, bool bubblesUp = false) : Event(bubblesUp), number(number) {}

    int number;
};

class Pong final : public QModules::EventsManager::Event {
    Q_EVENT(Pong, QModules::EventsManager::Event)
};

// A Ping subtype, so that bubbling has two event classes above IEvent.
class LoudPing final : public Ping {
    Q_EVENT(LoudPing, Ping)

    using Ping::Ping;
};

// Writes "<name>:<event number>" or "<name>" into a shared log on every call.
struct Recorder : QModules::EventsManager::IEventListener<Ping> {
    Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(&log) {}

    void OnEventSent(Ping& event) override { log->push_back(name + ":" + std::to_string(event.number)); }
    void OnPong(const Pong&) { log->push_back(name); }
    void OnAnyEvent(QModules::EventsManager::IEvent&) { log->push_back(name); }
    void OnPingByCallback(Ping& event) { OnEventSent(event); }

    std::string name;
    std::vector<std::string>* log;
};

}  // namespace QModulesTests::Events
