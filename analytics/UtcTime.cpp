#include "analytics/UtcTime.h"

#include <fmt/format.h>

namespace QModules::Analytics {

namespace {

using namespace std::chrono;

constexpr std::int64_t kUtcKindFlag = std::int64_t{1} << 62;
constexpr std::int64_t kTicksMask = (std::int64_t{1} << 62) - 1;
// Ticks from 0001-01-01 to the Unix epoch.
constexpr Ticks kEpochOffset = duration_cast<Ticks>(sys_days{1970y / January / 1} - sys_days{year{1} / January / 1});

}  // namespace

UtcTime MakeUtcTime(int year, unsigned month, unsigned day, int hours, int minutes, int seconds) {
    // A day past the month's end rolls over: 30 February 2023 becomes 2 March.
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return UtcTime{date.time_since_epoch() + std::chrono::hours{hours} + std::chrono::minutes{minutes} +
                   std::chrono::seconds{seconds}};
}

// The Unix epoch gives 621355968000000000 ticks, and 5233041986427387904 with the flag.
std::int64_t ToDateValue(UtcTime time) {
    return kUtcKindFlag | ((time.time_since_epoch() + kEpochOffset).count() & kTicksMask);
}

// A value of 0 comes out as 0001-01-01, so a caller tests for "never set" before converting.
UtcTime FromDateValue(std::int64_t dateValue) { return UtcTime{Ticks{dateValue & kTicksMask} - kEpochOffset}; }

std::int64_t ToUnixMilliseconds(UtcTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

UtcTime FromUnixMilliseconds(std::int64_t milliseconds) {
    return UtcTime(std::chrono::duration_cast<Ticks>(std::chrono::milliseconds(milliseconds)));
}

// floor rounds down before 1970 too: one tick before the epoch is 1969-12-31, where a plain cast
// would give 1970-01-01.
year_month_day CalendarDay(UtcTime time) { return year_month_day{floor<days>(time)}; }

// 1 March 2024 is 60 days after 1 January, so the result is 61.
int DayOfYear(UtcTime time) {
    const year_month_day date = CalendarDay(time);
    return static_cast<int>((sys_days{date} - sys_days{date.year() / January / 1}).count()) + 1;
}

std::string FormatDay(UtcTime time) {
    const year_month_day date = CalendarDay(time);
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

double TotalSeconds(Ticks duration) { return duration_cast<std::chrono::duration<double>>(duration).count(); }

}  // namespace QModules::Analytics
