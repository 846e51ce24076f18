#include "analytics/vendors/RecordJson.h"

#include <fmt/format.h>

#include <chrono>
#include <random>

#include "analytics/AnalyticsPlatform.h"

namespace QModules::Analytics::Vendors {

namespace {

// Visitor for the value's variant: the two plain overloads win over the generic one for an exact
// match, so only a float takes the JsonFloat route.
struct ToJsonValue {
    Engine::Json operator()(std::monostate) const { return nullptr; }
    Engine::Json operator()(float value) const { return Engine::JsonFloat(value); }
    Engine::Json operator()(const auto& value) const { return value; }
};

}  // namespace

Engine::Json ToJson(const AnalyticsValue& value) { return std::visit(ToJsonValue{}, value.storage()); }

Engine::Json ToJson(const AnalyticsDictionary& dictionary) {
    Engine::Json json = Engine::Json::object();
    for (const auto& [key, value] : dictionary) json[key] = ToJson(value);
    return json;
}

const std::string* TextMember(const Engine::Json& json, std::string_view name) {
    if (!json.is_object()) return nullptr;
    const auto member = json.find(name);
    return member != json.end() && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

std::int64_t NowUnixMilliseconds() {
    const UtcTime now = AnalyticsPlatform::timeProvider().time();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

std::string NewUniqueId() {
    // One generator per thread, seeded on first use, so no lock is needed.
    thread_local std::mt19937_64 random{std::random_device{}()};
    // Puts the version digit 4 in front of the third group: low bits ABCD become 4BCD. The next
    // line sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    const std::uint64_t high = (random() & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    const std::uint64_t low = (random() & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFULL);
}

}  // namespace QModules::Analytics::Vendors
