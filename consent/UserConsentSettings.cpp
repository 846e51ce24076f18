/*
 * Reads the consent settings from a JSON asset and creates the tracker when first needed. The
 * popups are not part of the asset; they start as null until the application installs them.
 */
#include "consent/UserConsentSettings.h"

#include "consent/UserConsentDebug.h"
#include "engine/storage/DataError.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/Resources.h"

namespace QModules::UserConsent {

std::unique_ptr<UserConsentSettings> UserConsentSettings::Load() {
    try {
        // The ".json" is added only to the source name; the resource path itself goes without it.
        return FromJson(Engine::Resources::Load(RESOURCE_PATH), std::string(RESOURCE_PATH) + ".json");
    } catch (const Engine::DataError& error) {
        UserConsentDebug::LogError(std::string(error.what()) + "; using the default settings");
        return std::make_unique<UserConsentSettings>();
    }
}

std::unique_ptr<UserConsentSettings> UserConsentSettings::FromJson(const Engine::Json& asset,
                                                                   std::string_view source) {
    auto settings = std::make_unique<UserConsentSettings>();
    Engine::JsonReader reader(asset, std::string(source));
    reader.Read("m_nsUserTrackingUsageDescription", settings->m_nsUserTrackingUsageDescription);
    reader.WarnAboutUnknownMembers();
    return settings;
}

UserConsentTracker& UserConsentSettings::tracker() {
    // One tracker serves for the life of the settings, so the returned reference stays valid as
    // long as they do.
    if (!m_tracker) m_tracker = std::make_unique<UserConsentTracker>();
    return *m_tracker;
}

}  // namespace QModules::UserConsent
