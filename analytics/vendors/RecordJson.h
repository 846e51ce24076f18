#pragma once
// What the substitute vendor clients share when they write their records.

#include <cstdint>

#include "analytics/AnalyticsDictionary.h"
#include "engine/storage/Json.h"

namespace QModules::Analytics::Vendors {

// None as null, numbers as numbers (a float with its shortest text), texts as
// strings.
[[nodiscard]] Engine::Json ToJson(const AnalyticsValue& value);
// An object with the entries in their order.
[[nodiscard]] Engine::Json ToJson(const AnalyticsDictionary& dictionary);
// Milliseconds since 1970 of AnalyticsPlatform's clock: the moment a record
// was made.
[[nodiscard]] std::int64_t NowUnixMilliseconds();

}  // namespace QModules::Analytics::Vendors
