#pragma once
// UserDataLoader: a user-data record from the settings store, or a new one.
//
//   auto data = UserDataLoader::Load<AnalyticsUserData>("AnalyticsModule_User_Data");
//
// Stored text that reads as a valid record is returned. A record that reads
// but is not valid logs "Old user, but data is not valid!\nuserData: " and
// its text form; text that does not read logs "Old user, but serialization
// failed!"; both then get a new record, which overwrites the stored text at
// once. Nothing stored makes a new record without an error. A new record logs
// "Creating new user (<key>)\n<text form>".
//
// The record returned always carries `storeKey`, the key it was loaded from,
// so its saves go back where it came from. Uses
// Engine::SettingsStore::Current(); main thread only.

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>

#include "analytics/AUserData.h"

namespace QModules::Analytics {

class UserDataLoader {
public:
    UserDataLoader() = delete;

    template <class T>
    requires std::derived_from<T, AUserData> && std::default_initializable<T>
    [[nodiscard]] static std::unique_ptr<T> Load(std::string_view storeKey) {
        return Downcast<T>(LoadRecord(storeKey, &Make<T>));
    }

    // A record with T's defaults, filled by InitializeUserData(), given
    // `storeKey`, saved and logged.
    template <class T>
    requires std::derived_from<T, AUserData> && std::default_initializable<T>
    [[nodiscard]] static std::unique_ptr<T> CreateNew(std::string_view storeKey) {
        return Downcast<T>(CreateRecord(storeKey, &Make<T>));
    }

private:
    using Factory = std::unique_ptr<AUserData> (*)();

    template <class T>
    static std::unique_ptr<AUserData> Make() {
        return std::make_unique<T>();
    }
    template <class T>
    static std::unique_ptr<T> Downcast(std::unique_ptr<AUserData> record) {
        return std::unique_ptr<T>(static_cast<T*>(record.release()));
    }

    [[nodiscard]] static std::unique_ptr<AUserData> LoadRecord(std::string_view storeKey, Factory make);
    [[nodiscard]] static std::unique_ptr<AUserData> CreateRecord(std::string_view storeKey, Factory make);
};

}  // namespace QModules::Analytics
