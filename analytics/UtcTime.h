#pragma once
// UtcTime: a UTC moment with the 100-nanosecond resolution of the stored date
// values, and the stored 64-bit form of such a moment.
//
// The stored form (a "date value") is the count of 100-ns ticks since
// 0001-01-01 00:00:00 UTC with bit 62 set as the UTC-kind flag; 0 means never
// set. Calendar parts are those of the proleptic Gregorian calendar, in UTC.

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>

namespace QModules::Analytics {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UtcTime = std::chrono::sys_time<Ticks>;

// 00:00:00 UTC of the given day (month 1-12, day 1-31) plus the given time.
[[nodiscard]] UtcTime MakeUtcTime(int year, unsigned month, unsigned day, int hours = 0, int minutes = 0,
                                  int seconds = 0);

// The stored date value of `time`: UTC flag | ticks since 0001-01-01.
[[nodiscard]] std::int64_t ToDateValue(UtcTime time);
// The moment of a stored date value; the kind bits (62 and 63) are ignored.
[[nodiscard]] UtcTime FromDateValue(std::int64_t dateValue);

[[nodiscard]] std::chrono::year_month_day CalendarDay(UtcTime time);
// 1 for 1 January.
[[nodiscard]] int DayOfYear(UtcTime time);
// "yyyy-MM-dd", the same whatever the process locale.
[[nodiscard]] std::string FormatDay(UtcTime time);
// Seconds, with their fraction.
[[nodiscard]] double TotalSeconds(Ticks duration);
// Milliseconds since 1970-01-01 (truncated), and back.
[[nodiscard]] std::int64_t ToUnixMilliseconds(UtcTime time);
[[nodiscard]] UtcTime FromUnixMilliseconds(std::int64_t milliseconds);

}  // namespace QModules::Analytics
