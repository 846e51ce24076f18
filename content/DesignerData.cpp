#include "content/DesignerData.h"

#include <string>

#include "analytics/AnalyticsModuleSettings.h"
#include "consent/UserConsentSettings.h"
#include "content/StyleAssetChecks.h"
#include "engine/storage/Resources.h"
#include "game/core/data/GameDataLoader.h"

namespace Content {

void CheckDesignerData() {
    static_cast<void>(GameTemplate::Scripts::GameData::GameDataLoader::Load());
    static_cast<void>(QModules::Analytics::AnalyticsModuleSettings::Load());
    // The consent module itself falls back to its defaults; a shipped asset
    // that does not read is still a broken installation.
    using QModules::UserConsent::UserConsentSettings;
    static_cast<void>(UserConsentSettings::FromJson(Engine::Resources::Load(UserConsentSettings::RESOURCE_PATH),
                                                    std::string(UserConsentSettings::RESOURCE_PATH) + ".json"));
    CheckStyleAssets();
}

}  // namespace Content
