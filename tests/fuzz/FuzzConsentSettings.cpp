// The consent module's settings asset.
#include "consent/UserConsentSettings.h"
#include "engine/storage/DataError.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using QModules::UserConsent::UserConsentSettings;
    const Engine::ScopedLogCapture log;
    try {
        // Parsing and loading share one try block, so either step may refuse the input with a
        // DataError; the settings that do load are dropped unchecked.
        static_cast<void>(UserConsentSettings::FromJson(
            Engine::ParseJson(Fuzz::TextOf(data, size), "User Consent/Settings.json"), "User Consent/Settings.json"));
    } catch (const Engine::DataError&) {
    }
    return 0;
}
