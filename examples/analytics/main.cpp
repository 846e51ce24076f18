// The analytics module started by hand, with a tracker of the program's own:
//
//     analytics DATA_DIR
//
// With the settings' "delivery": {"mode": "local"} nothing goes over the
// network: what Amplitude would be sent lands in
// DATA_DIR/analytics/amplitude.jsonl, one JSON object per event. The events
// name the product as this CMake project (AnalyticsExample 1.0.0) unless the
// program says otherwise with ProductInfo::Use.

#include <cstdio>
#include <filesystem>
#include <string>

#include "analytics/AScriptableTracker.h"
#include "analytics/AnalyticsModule.h"
#include "analytics/IAdvertisingIdentifier.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/SettingsStore.h"

namespace Example {

using namespace QModules::Analytics;

// What the tracker keeps between runs and attaches to every event.
class LevelRecord final : public AUserData {
public:
    int levelsStarted = 0;

    void InitializeUserData() override {}
    [[nodiscard]] bool IsValid() const override { return levelsStarted >= 0; }
    void Populate(AnalyticsDictionary& dictionary) const override { dictionary.Add("levels_started", levelsStarted); }

protected:
    void WriteFields(Engine::Json& json) const override { json["levelsStarted"] = levelsStarted; }
    void ReadFields(Engine::JsonReader& reader) override { reader.Read("levelsStarted", levelsStarted); }
};

// The program's own reports.
class LevelTracker final : public AScriptableTracker<LevelRecord> {
public:
    [[nodiscard]] std::string_view storeKey() const override { return "AnalyticsExample_Levels"; }
    void Initialize() override {}

    void LevelStarted(int level) {
        LevelRecord& record = userData();
        ++record.levelsStarted;
        record.Save();
        AnalyticsDictionary& data = eventData();
        data.Clear();
        data.Add("level", level);
        TrackEvent("level_started", &data, ETrackingEndpoint::AMPLITUDE);
    }
};

// A desktop has no advertising identifier.
class NoAdvertisingIdentifier final : public IAdvertisingIdentifier {
public:
    [[nodiscard]] bool isTrackingAllowed() const override { return false; }
    [[nodiscard]] Engine::Task<std::string> GetAsync() override { return Engine::FromResult(std::string()); }
};

}  // namespace Example

int main(int argc, char** argv) {
    using namespace Example;
    if (argc != 2) {
        std::fprintf(stderr, "usage: analytics DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path dataDir = argv[1];

    // The module reports every step at the info level; the files are the point here.
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    // Borrowed by the module, so made before the runtime it lives in.
    Engine::SettingsStore store(dataDir);  // where the queue and the records live
    NoAdvertisingIdentifier identifier;
    LevelTracker levels;  // the program's own tracker
    Engine::Runtime runtime;  // the frame loop the module runs in

    // The set-up in one call: the settings are the resource "Analytics/Settings",
    // content/Analytics/Settings.json beside the program.
    AnalyticsModule::Setup({.store = &store, .advertisingIdentifier = &identifier});
    AnalyticsModule::AddTracker(levels);
    const Engine::Task<bool> start = AnalyticsModule::Initialize();
    while (!start.IsCompleted()) runtime.Frame();
    if (!start.Result()) {
        std::fprintf(stderr, "analytics: the module did not start (see the log)\n");
        return 1;
    }

    for (int level = 1; level <= 3; ++level) {
        levels.LevelStarted(level);
        runtime.RunFor(1.0);
    }
    // Quitting sends what waits and saves the store.
    runtime.NotifyApplicationQuit();
    store.Save();
    AnalyticsModule::RemoveTracker(levels);
    std::printf("analytics: events in %s\n", (dataDir / "analytics" / "amplitude.jsonl").c_str());
    return 0;
}
