#pragma once
// AppsFlyerConversionData: the conversion data an earlier attribution
// integration stored under "Analytics_Conversion_Data". This system only
// reads that key; the record is kept inside the install parameters.

#include <string>
#include <string_view>
#include <vector>

#include "analytics/AnalyticsDictionary.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"

namespace QModules::Analytics {

class AppsFlyerConversionData {
public:
    static constexpr std::string_view kStoreKey = "Analytics_Conversion_Data";

    bool exists = false;  // the key held a text that is not blank

    [[nodiscard]] const std::vector<std::string>& keys() const { return m_keys; }
    [[nodiscard]] const std::vector<std::string>& values() const { return m_values; }

    // The record from the store (Engine::SettingsStore::Current()). A text
    // that is not such a record is logged as an error and gives empty lists,
    // so nothing is added to events.
    [[nodiscard]] static AppsFlyerConversionData Load();

    // Each key with its value (none for STRING_NULL_VALUE); nothing when the
    // lists are empty or differ in length.
    void Populate(AnalyticsDictionary& dictionary) const;

    // Members m_keys, m_values, exists.
    [[nodiscard]] Engine::Json ToJson() const;
    // Also accepts the older member names of the two lists
    // (m_cachedConversionDataKeys, cachedConversionDataKeys;
    // cachedConversionDataValues, m_cachedConversionDataValues).
    // Engine::DataError when a key appears twice.
    void Read(Engine::JsonReader& reader);

private:
    std::vector<std::string> m_keys;
    std::vector<std::string> m_values;  // STRING_NULL_VALUE stands for none
};

}  // namespace QModules::Analytics
