#include "content/DesignerData.h"

#include <optional>
#include <string>

#include "analytics/AnalyticsModuleSettings.h"
#include "consent/UserConsentSettings.h"
#include "content/StyleAssetChecks.h"
#include "engine/storage/Resources.h"
#include "game/core/data/GameDataLoader.h"

namespace Content {

namespace {

using GameTemplate::Scripts::GameData::GameData;

std::optional<GameData> s_gameData;

}  // namespace

void CheckDesignerData() {
    static_cast<void>(StartGameData());
    static_cast<void>(QModules::Analytics::AnalyticsModuleSettings::Load());
    // The consent module itself falls back to its defaults; a shipped asset
    // that does not read is still a broken installation.
    using QModules::UserConsent::UserConsentSettings;
    static_cast<void>(UserConsentSettings::FromJson(Engine::Resources::Load(UserConsentSettings::RESOURCE_PATH),
                                                    std::string(UserConsentSettings::RESOURCE_PATH) + ".json"));
    CheckStyleAssets();
}

const GameData& StartGameData() {
    if (!s_gameData) {
        Engine::Resources::ReadEachFileOnce();
        s_gameData = GameTemplate::Scripts::GameData::GameDataLoader::Load();
    }
    return *s_gameData;
}

}  // namespace Content
