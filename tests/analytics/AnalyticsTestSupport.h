#pragma once
// What the analytics tests share: a settings store in a temporary data dir, a
// clock and a device set by the test, captured log lines, and a stand-in for
// the analytics module that records what the trackers report.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analytics/AScriptableTracker.h"
#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsPlatform.h"
#include "analytics/CustomTimeProvider.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/FaultServer.h"
#include "tests/support/TempDir.h"

// Readable failure messages.
namespace QModules::Analytics {
inline void PrintTo(const AnalyticsValue& value, std::ostream* out) {
    if (value.IsNone()) {
        *out << "none";
    } else if (value.TryGet<std::string>() != nullptr) {
        *out << '"' << value.ToText() << '"';
    } else {
        *out << value.ToText();
    }
}
inline void PrintTo(const AnalyticsDictionary& dictionary, std::ostream* out) {
    *out << '{';
    for (const auto& [key, value] : dictionary) {
        *out << key << ": ";
        PrintTo(value, out);
        *out << "; ";
    }
    *out << '}';
}
}  // namespace QModules::Analytics

namespace QModulesTests::Analytics {

using namespace QModules::Analytics;
using namespace std::chrono_literals;

using QTesting::FaultServer;

class FakeDevice final : public IDeviceInfo {
public:
    std::string name = "QGame";
    std::string appVersion = "1.0.0";
    std::string id = "device-1";
    ScreenMetrics metrics{1080, 2340, 420.0f};
    PlatformFacts facts{DevicePlatform::Desktop, "Linux", "6.1.0", "x86_64", ""};

    [[nodiscard]] std::string productName() const override { return name; }
    [[nodiscard]] std::string version() const override { return appVersion; }
    [[nodiscard]] std::string deviceUniqueIdentifier() const override { return id; }
    [[nodiscard]] ScreenMetrics screen() const override { return metrics; }
    [[nodiscard]] PlatformFacts platform() const override { return facts; }
};

// A request's JSON body.
inline Engine::Json BodyOf(const FaultServer::Request& request) { return Engine::Json::parse(request.body); }

inline FaultServer::Answer Status(int status, std::string body = "{}") {
    FaultServer::Answer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

struct ReportedEvent {
    std::string name;
    std::optional<AnalyticsDictionary> data;  // none: reported without data
    ETrackingEndpoint endPoint;

    bool operator==(const ReportedEvent&) const = default;
};

inline void PrintTo(const ReportedEvent& event, std::ostream* out) {
    *out << event.name << " -> " << ToString(event.endPoint) << ' ';
    if (event.data) {
        PrintTo(*event.data, out);
    } else {
        *out << "(no data)";
    }
}

// Subscribes to the trackers' event like the module does, keeps a copy of
// every report and, when given the session tracker, tells it about every
// event the way the module does before sending.
class ModuleStandIn {
public:
    explicit ModuleStandIn(AScriptableTracker<>* sessionTracker = nullptr)
        : m_subscription(AScriptableTracker<>::onEventTracked().Subscribe(
              [this, sessionTracker](std::string_view name, const AnalyticsDictionary* data,
                                     ETrackingEndpoint endPoint) {
                  if (sessionTracker != nullptr) sessionTracker->OnBeforeTrackEvent(name);
                  events.push_back({std::string(name), data ? std::optional(*data) : std::nullopt, endPoint});
              })) {}

    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const ReportedEvent& event : events) names.push_back(event.name);
        return names;
    }

    std::vector<ReportedEvent> events;

private:
    Subscription m_subscription;
};

inline std::string WithHeader(std::string_view message) {
    return std::string(AnalyticsDebug::HEADER) + std::string(message);
}

class AnalyticsTest : public ::testing::Test {
protected:
    // A new store object on the same data dir, as the next run of the
    // application opens it; what was not saved to disk is gone.
    void Restart() {
        m_current.reset();
        m_store = std::make_unique<Engine::SettingsStore>(m_dir.Path());
        m_current = std::make_unique<Engine::SettingsStore::ScopedCurrent>(*m_store);
    }

    [[nodiscard]] Engine::SettingsStore& store() { return *m_store; }
    void Advance(Ticks duration) { clock.time(clock.time() + duration); }

    [[nodiscard]] bool Logged(Engine::LogLevel level, std::string_view message) const {
        return log.Contains(level, WithHeader(message));
    }

    Testing::TempDir m_dir;
    std::unique_ptr<Engine::SettingsStore> m_store = std::make_unique<Engine::SettingsStore>(m_dir.Path());
    std::unique_ptr<Engine::SettingsStore::ScopedCurrent> m_current =
        std::make_unique<Engine::SettingsStore::ScopedCurrent>(*m_store);
    CustomTimeProvider clock{MakeUtcTime(2023, 1, 1, 10)};
    FakeDevice device;
    AnalyticsPlatform::Scoped platform{clock, device};
    Engine::ScopedLogCapture log;
};

}  // namespace QModulesTests::Analytics
