/*
 * Holds the send count and last send time of one name and converts them to and from JSON. The time
 * is kept twice: as a clock value for readers and as the packed number that is stored. Register
 * sets both together, and FromJson derives the clock value from the number it read. Reading checks
 * every field before a record is built, so a bad one throws and yields nothing.
 */
#include "events/EventMetaData.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/storage/DataError.h"
#include "engine/storage/JsonReader.h"
#include "events/detail/IsBlank.h"

namespace QModules::EventsManager {
namespace {

using namespace std::chrono;

constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;
constexpr std::int64_t kTicksMask = kUtcKind - 1;
// From 0001-01-01 to the Unix epoch, where sys_time counts from.
constexpr EventTicks kTicksBeforeUnixEpoch = sys_days{1970y / January / 1} - sys_days{year{1} / January / 1};

// A time outside the 62 bits of ticks is stored as the nearest one inside.
[[nodiscard]] std::int64_t ToStoredTime(EventTime time) {
    const std::int64_t ticks = (time.time_since_epoch() + kTicksBeforeUnixEpoch).count();
    return kUtcKind | std::clamp(ticks, std::int64_t{0}, kTicksMask);
}

[[nodiscard]] EventTime FromStoredTime(std::int64_t stored) {
    return EventTime{EventTicks{stored & kTicksMask} - kTicksBeforeUnixEpoch};
}

// ISO 8601 with all seven tick digits, the same whatever the process locale is.
[[nodiscard]] std::string FormatTime(EventTime time) {
    // Rounds down, not toward zero, so that times before 1970 keep a positive time of day: one
    // tick before the epoch gives 1969-12-31T23:59:59.9999999Z.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<EventTicks> clock{time - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count(), clock.subseconds().count());
}

template <class T>
void ReadRequired(Engine::JsonReader& reader, std::string_view path, std::string_view member, T& target) {
    if (!reader.Read(member, target)) {
        throw Engine::DataError(fmt::format("{}: field \"{}.{}\" is missing", reader.Source(), path, member));
    }
}

[[noreturn]] void ThrowInvalid(const Engine::JsonReader& reader, std::string_view path, std::string_view member,
                               std::string_view problem) {
    throw Engine::DataError(fmt::format("{}: field \"{}.{}\" {}", reader.Source(), path, member, problem));
}

}  // namespace

EventMetaData::EventMetaData(std::string name) : m_name(std::move(name)) {}

std::string EventMetaData::ToString() const {
    return fmt::format("{0} = '{1}' | {2} = '{3}' | {4} = '{5}'", "name", m_name, "registerCount", m_registerCount,
                       "lastRegister", m_lastRegisterTime ? FormatTime(*m_lastRegisterTime) : std::string());
}

Engine::Json EventMetaData::ToJson() const {
    Engine::Json json = Engine::Json::object();
    json["m_name"] = m_name;
    json["m_registerCount"] = m_registerCount;
    json["m_lastRegister"] = m_lastRegister;
    return json;
}

EventMetaData EventMetaData::FromJson(Engine::JsonReader& reader, std::string_view path) {
    std::string name;
    std::int32_t registerCount = 0;
    std::int64_t lastRegister = 0;
    ReadRequired(reader, path, "m_name", name);
    ReadRequired(reader, path, "m_registerCount", registerCount);
    ReadRequired(reader, path, "m_lastRegister", lastRegister);
    if (detail::IsBlank(name)) ThrowInvalid(reader, path, "m_name", "must not be empty");
    if (registerCount < 0) ThrowInvalid(reader, path, "m_registerCount", "must not be negative");

    EventMetaData record(std::move(name));
    record.m_registerCount = registerCount;
    // The number is kept as read, kind bits included, so saving again without a new send writes it
    // back unchanged.
    record.m_lastRegister = lastRegister;
    record.m_lastRegisterTime = FromStoredTime(lastRegister);
    return record;
}

// At the largest count the time still moves on. A time outside the storable range is kept exactly
// in memory and clamped only in the stored number.
void EventMetaData::Register(EventTime time) {
    if (m_registerCount < std::numeric_limits<std::int32_t>::max()) ++m_registerCount;
    m_lastRegisterTime = time;
    m_lastRegister = ToStoredTime(time);
}

// The old number left behind doesn't reach the store, as the database skips records with count 0
// when saving.
void EventMetaData::Reset() {
    m_registerCount = 0;
    m_lastRegisterTime.reset();
}

}  // namespace QModules::EventsManager
