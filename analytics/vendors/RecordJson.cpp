#include "analytics/vendors/RecordJson.h"

#include <chrono>

#include "analytics/AnalyticsPlatform.h"

namespace QModules::Analytics::Vendors {

namespace {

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

std::int64_t NowUnixMilliseconds() {
    const UtcTime now = AnalyticsPlatform::timeProvider().time();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

}  // namespace QModules::Analytics::Vendors
