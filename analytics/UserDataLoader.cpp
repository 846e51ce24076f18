/*
 * Reads a record's text from the settings store, parses and validates it, and falls back to
 * CreateRecord, which builds, saves and logs a fresh one. Both paths get the concrete type through
 * the make function, so this code handles AUserData alone.
 */
#include "analytics/UserDataLoader.h"

#include <string>

#include "analytics/AnalyticsDebug.h"
#include "engine/storage/DataError.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::Analytics {

std::unique_ptr<AUserData> UserDataLoader::LoadRecord(std::string_view storeKey, Factory make) {
    const std::string text = Engine::SettingsStore::Current().GetString(storeKey);
    if (!text.empty()) {
        try {
            std::unique_ptr<AUserData> record = make();
            record->FromJson(Engine::ParseJson(text, storeKey), storeKey);
            // Set after FromJson, so the key asked for stands whatever the parse did.
            record->storeKey(std::string(storeKey));
            if (record->IsValid()) return record;
            AnalyticsDebug::LogError("Old user, but data is not valid!\nuserData: " + record->ToString());
            Engine::SettingsStore::Current().Reject(storeKey, "the record is not valid");
        } catch (const Engine::DataError& error) {
            AnalyticsDebug::LogError("Old user, but serialization failed!");
            Engine::SettingsStore::Current().Reject(storeKey, error.what());
        }
    }
    // Reached with empty, unreadable or invalid text. In the last two cases Reject has already
    // run, before CreateRecord saves under the same key.
    return CreateRecord(storeKey, make);
}

std::unique_ptr<AUserData> UserDataLoader::CreateRecord(std::string_view storeKey, Factory make) {
    std::unique_ptr<AUserData> record = make();
    record->InitializeUserData();
    // The key has to be in place before Save, which writes the record under it.
    record->storeKey(std::string(storeKey));
    record->Save();
    AnalyticsDebug::LogFormat("Creating new user ({0})\n{1}", storeKey, record->ToString());
    return record;
}

}  // namespace QModules::Analytics
