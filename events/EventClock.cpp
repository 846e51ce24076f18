#include "events/EventClock.h"

#include <utility>

#include "events/detail/NoDestructor.h"

namespace QModules::EventsManager {
namespace {

std::function<EventTime()>& Source() {
    // Never destroyed, so that a database saved during static destruction
    // can still read the time.
    static detail::NoDestructor<std::function<EventTime()>> source;
    return *source;
}

}  // namespace

EventTime EventClock::UtcNow() {
    const std::function<EventTime()>& source = Source();
    if (source) return source();
    return std::chrono::floor<EventTicks>(std::chrono::system_clock::now());
}

EventClock::ScopedSource::ScopedSource(std::function<EventTime()> now)
    : m_previous(std::exchange(Source(), std::move(now))) {}

EventClock::ScopedSource::~ScopedSource() { Source() = std::move(m_previous); }

}  // namespace QModules::EventsManager
