#pragma once
// Where the event database reads the time of a send from: the system's UTC
// clock, unless a test or a replay installs another source for a while.
// Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <ratio>

namespace QModules::EventsManager {

// The resolution of stored send times: 100 nanoseconds.
using EventTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// A UTC moment at that resolution.
using EventTime = std::chrono::sys_time<EventTicks>;

class EventClock {
public:
    EventClock() = delete;

    // Now, from the installed source or else the system clock.
    [[nodiscard]] static EventTime UtcNow();

    // Installs `now` as the source for its lifetime and puts the previous
    // one back.
    class ScopedSource {
    public:
        explicit ScopedSource(std::function<EventTime()> now);
        ~ScopedSource();
        ScopedSource(const ScopedSource&) = delete;
        ScopedSource& operator=(const ScopedSource&) = delete;

    private:
        std::function<EventTime()> m_previous;
    };
};

}  // namespace QModules::EventsManager
