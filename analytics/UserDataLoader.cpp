#include "analytics/UserDataLoader.h"

#include <string>

#include "analytics/AnalyticsDebug.h"
#include "engine/storage/DataError.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::Analytics {

namespace {

// One line for the fault, naming it: the store keeps the text without
// saying so again.
std::string RejectAndDescribe(std::string_view storeKey, std::string_view reason) {
    Engine::SettingsStore::Current().Reject(storeKey, reason, Engine::SettingsStore::Notice::AlreadyWarned);
    return Engine::SettingsStore::RejectionNotice(storeKey, reason);
}

}  // namespace

std::unique_ptr<AUserData> UserDataLoader::LoadRecord(std::string_view storeKey, Factory make) {
    const std::string text = Engine::SettingsStore::Current().GetString(storeKey);
    if (!text.empty()) {
        try {
            std::unique_ptr<AUserData> record = make();
            record->FromJson(Engine::ParseJson(text, storeKey), storeKey);
            record->storeKey(std::string(storeKey));
            if (record->IsValid()) return record;
            AnalyticsDebug::LogError("Old user, but data is not valid!\nuserData: " + record->ToString() + "\n" +
                                     RejectAndDescribe(storeKey, "the record is not valid"));
        } catch (const Engine::DataError& error) {
            AnalyticsDebug::LogError("Old user, but serialization failed! " + RejectAndDescribe(storeKey, error.what()));
        }
    }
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
