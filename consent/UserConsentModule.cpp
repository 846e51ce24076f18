/*
 * Builds the consent module on first use and hands out references to its parts. Every accessor
 * goes through Started(), which creates the parts once and then returns the same ones. Which
 * advertising-identifier source is made depends on the client override, then on the platform.
 * Scoped sets the override and the parts aside and puts them back when it ends.
 */
#include "consent/UserConsentModule.h"

#include <memory>
#include <utility>

#include "consent/DesktopAdvertisingIdClient.h"
#include "consent/GAID.h"
#include "consent/IDFA.h"
#include "consent/SimulatedIosDevice.h"
#include "consent/UnsupportedAdId.h"
#include "engine/platform/Platform.h"

namespace QModules::UserConsent {

namespace detail {

// Members are destroyed in reverse order, so `settings` goes last, after the two consent areas
// that were made with a reference to it.
struct ModuleParts {
    std::unique_ptr<UserConsentSettings> settings;
    std::unique_ptr<LegalTerms> legalTerms;
    std::unique_ptr<PersonalizedAds> personalizedAds;
    std::unique_ptr<AAdvertisingIdentifier> advertisingIdentifier;
};

}  // namespace detail

namespace {

using detail::ModuleParts;

IAdvertisingIdClient& DesktopClient() {
    static DesktopAdvertisingIdClient client;
    return client;
}

IAdvertisingIdClient* s_client = nullptr;  // nullptr: by the platform
std::unique_ptr<ModuleParts> s_parts;

// The source of the platform this run is (its device profile): a phone's
// Play services stand-in on Android, a simulated iOS device's identifier
// and tracking question on iOS, none on a desktop. A client given to Scoped
// always makes a GAID.
std::unique_ptr<AAdvertisingIdentifier> MakeAdvertisingIdentifier() {
    if (s_client != nullptr) return std::make_unique<GAID>(*s_client);
    switch (Engine::Platform::Current().kind) {
        case Engine::Platform::PlatformKind::Android:
            return std::make_unique<GAID>(DesktopClient());
        case Engine::Platform::PlatformKind::Ios: {
            // Static because both the provider pointer and the IDFA borrow it. Its status
            // therefore outlives a Scoped module: a question answered in one module stays answered
            // in the next.
            static SimulatedIosDevice device;
            IosDevice::provider(&device);
            return std::make_unique<IDFA>(device);
        }
        case Engine::Platform::PlatformKind::Desktop:
            break;
    }
    return std::make_unique<UnsupportedAdId>();
}

ModuleParts& Started() {
    if (!s_parts) {
        // Built in a local first: if a step throws, s_parts stays empty and the next use starts
        // again. Until the assignment below, the constructors called here must not use the
        // module's accessors, which would start a second build.
        auto parts = std::make_unique<ModuleParts>();
        parts->settings = UserConsentSettings::Load();
        parts->legalTerms = std::make_unique<LegalTerms>(*parts->settings);
        parts->personalizedAds = std::make_unique<PersonalizedAds>(*parts->settings);
        parts->advertisingIdentifier = MakeAdvertisingIdentifier();
        s_parts = std::move(parts);
    }
    return *s_parts;
}

}  // namespace

void UserConsentModule::Initialize() { static_cast<void>(Started()); }

UserConsentSettings& UserConsentModule::settings() { return *Started().settings; }
LegalTerms& UserConsentModule::legalTerms() { return *Started().legalTerms; }
PersonalizedAds& UserConsentModule::personalizedAds() { return *Started().personalizedAds; }
AAdvertisingIdentifier& UserConsentModule::advertisingIdentifier() { return *Started().advertisingIdentifier; }

struct UserConsentModule::Scoped::Saved {
    IAdvertisingIdClient* client;
    std::unique_ptr<ModuleParts> parts;
};

// Moving s_parts out leaves it null, which makes the next use build a fresh module.
UserConsentModule::Scoped::Scoped(IAdvertisingIdClient& client)
    : m_saved(std::make_unique<Saved>(Saved{std::exchange(s_client, &client), std::move(s_parts)})) {}

// Clears the client too, so inside a Scoped that has one, this module still goes by the platform.
UserConsentModule::Scoped::Scoped()
    : m_saved(std::make_unique<Saved>(Saved{std::exchange(s_client, nullptr), std::move(s_parts)})) {}

// The assignment to s_parts destroys the scoped module's parts, so references to them end here.
// Nested Scoped objects must end in reverse order, or an outer module's state is put back too
// early.
UserConsentModule::Scoped::~Scoped() {
    s_client = m_saved->client;
    s_parts = std::move(m_saved->parts);
}

}  // namespace QModules::UserConsent
