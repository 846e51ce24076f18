#pragma once
// What the substitute vendor clients share when they write their records.

#include <cstdint>
#include <string>
#include <string_view>

#include "analytics/AnalyticsDictionary.h"
#include "engine/storage/Json.h"

namespace QModules::Analytics::Vendors {

// None as null, numbers as numbers (a float with its shortest text), texts as
// strings.
[[nodiscard]] Engine::Json ToJson(const AnalyticsValue& value);
// An object with the entries in their order.
[[nodiscard]] Engine::Json ToJson(const AnalyticsDictionary& dictionary);
// The text of member `name` when `json` is an object that has one, else
// nullptr. Valid while `json` is.
[[nodiscard]] const std::string* TextMember(const Engine::Json& json, std::string_view name);
// Milliseconds since 1970 of AnalyticsPlatform's clock: the moment a record
// was made.
[[nodiscard]] std::int64_t NowUnixMilliseconds();
// A random version-4 UUID in its text form, for ids a record keeps for life
// (a service ignores a repeated one). Not drawn from the game's random
// numbers, which must stay reproducible. Any thread.
[[nodiscard]] std::string NewUniqueId();

}  // namespace QModules::Analytics::Vendors
