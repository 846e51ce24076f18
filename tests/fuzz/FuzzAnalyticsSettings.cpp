// The analytics module's settings asset.
#include "analytics/AnalyticsModuleSettings.h"
#include "engine/storage/DataError.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using QModules::Analytics::AnalyticsModuleSettings;
    // There is no StoreScope in this target, so the log has to be captured on its own.
    const Engine::ScopedLogCapture log;
    try {
        const auto settings = AnalyticsModuleSettings::FromJson(
            Engine::ParseJson(Fuzz::TextOf(data, size), "Analytics/Settings.json"), "Analytics/Settings.json");
        std::vector<std::string> errors;
        // Validation runs on whatever parsing lets through; the result is dropped because only a
        // crash or a stray exception matters.
        static_cast<void>(settings->IsValid(errors));
    } catch (const Engine::DataError&) {
    }
    return 0;
}
