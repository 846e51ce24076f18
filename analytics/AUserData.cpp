#include "analytics/AUserData.h"

#include "analytics/detail/StoredJson.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::Analytics {

void AUserData::Save() const { Engine::SettingsStore::Current().SetString(m_storeKey, detail::DumpJson(ToJson())); }

Engine::Json AUserData::ToJson() const {
    Engine::Json json = Engine::Json::object();
    json["storeKey"] = m_storeKey;
    WriteFields(json);
    return json;
}

void AUserData::FromJson(const Engine::Json& json, std::string_view sourceName) {
    detail::CheckTextLengths(json, sourceName);
    Engine::JsonReader reader(json, std::string(sourceName));
    reader.Read("storeKey", m_storeKey);
    ReadFields(reader);
    OnAfterRead();
}

std::string AUserData::ToString() const { return detail::DumpJson(ToJson()); }

}  // namespace QModules::Analytics
