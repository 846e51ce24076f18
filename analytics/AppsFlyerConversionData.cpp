#include "analytics/AppsFlyerConversionData.h"

#include <unordered_set>

#include <fmt/format.h>

#include "analytics/AnalyticsDebug.h"
#include "analytics/detail/StoredJson.h"
#include "engine/storage/DataError.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::Analytics {

AppsFlyerConversionData AppsFlyerConversionData::Load() {
    AppsFlyerConversionData data;
    const std::string text = Engine::SettingsStore::Current().GetString(kStoreKey);
    data.exists = !detail::IsBlank(text);
    if (!data.exists) return data;
    try {
        const Engine::Json json = Engine::ParseJson(text, kStoreKey);
        detail::CheckTextLengths(json, kStoreKey);
        Engine::JsonReader reader(json, std::string(kStoreKey));
        data.Read(reader);
    } catch (const Engine::DataError& error) {
        data.m_keys.clear();
        data.m_values.clear();
        AnalyticsDebug::LogError(Engine::SettingsStore::RejectionNotice(kStoreKey, error.what()));
        Engine::SettingsStore::Current().Reject(kStoreKey, error.what(), Engine::SettingsStore::Notice::AlreadyWarned);
    }
    return data;
}

void AppsFlyerConversionData::Populate(AnalyticsDictionary& dictionary) const {
    // With lists of different length no value can be matched to its key with certainty, so none of
    // the pairs is added.
    if (m_keys.size() != m_values.size() || m_keys.empty()) return;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_values[i] == STRING_NULL_VALUE) {
            dictionary.Add(m_keys[i], std::nullopt);
        } else {
            dictionary.Add(m_keys[i], m_values[i]);
        }
    }
}

Engine::Json AppsFlyerConversionData::ToJson() const {
    Engine::Json json = Engine::Json::object();
    json["m_keys"] = m_keys;
    json["m_values"] = m_values;
    json["exists"] = exists;
    return json;
}

void AppsFlyerConversionData::Read(Engine::JsonReader& reader) {
    detail::ReadListNamed(reader, {"m_keys", "m_cachedConversionDataKeys", "cachedConversionDataKeys"}, m_keys);
    // Each key becomes a key of every event's data, where it must be unique.
    std::unordered_set<std::string_view> seen;
    // The set holds views into the strings of m_keys, which must therefore not change during this
    // loop.
    for (const std::string& key : m_keys) {
        if (!seen.insert(key).second) {
            throw Engine::DataError(fmt::format("{}: the conversion data holds the key \"{}\" twice", reader.Source(), key));
        }
    }
    detail::ReadListNamed(reader, {"m_values", "cachedConversionDataValues", "m_cachedConversionDataValues"}, m_values);
    reader.Read("exists", exists);
}

}  // namespace QModules::Analytics
