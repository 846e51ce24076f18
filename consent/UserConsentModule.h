#pragma once
// UserConsentModule: the process-wide entry of the consent module.
//
// The module starts the first time any of its operations is used: it loads
// UserConsentSettings, creates legalTerms, then personalizedAds, then the
// advertising-identifier source, which asks the platform for the identifier
// at once (blocking). The three are never replaced for the rest of the run;
// references to them stay valid. Main thread only.
//
// The advertising-identifier source follows the platform of the run
// (Engine::Platform::Current().kind): GAID on Android (with the desktop's
// stand-in for the platform's client), IDFA on iOS (a SimulatedIosDevice),
// UnsupportedAdId on a desktop. Tests and tools run a module of their own
// with Scoped.

#include "consent/AAdvertisingIdentifier.h"
#include "consent/IAdvertisingIdClient.h"
#include "consent/LegalTerms.h"
#include "consent/PersonalizedAds.h"
#include "consent/UserConsentSettings.h"

namespace QModules::UserConsent {

class UserConsentModule {
public:
    UserConsentModule() = delete;

    // Only makes sure the module has started.
    static void Initialize();

    [[nodiscard]] static UserConsentSettings& settings();
    [[nodiscard]] static LegalTerms& legalTerms();
    [[nodiscard]] static PersonalizedAds& personalizedAds();
    [[nodiscard]] static AAdvertisingIdentifier& advertisingIdentifier();

    // For tests and tools: while it exists, the module is a fresh one that
    // starts on first use with `client` (borrowed; it must outlive the
    // Scoped). Afterwards the previous module is back. Every popup flow of
    // the scoped module must have ended before it goes.
    class Scoped {
    public:
        explicit Scoped(IAdvertisingIdClient& client);
        // The same with the platform's own source.
        Scoped();
        ~Scoped();
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        struct Saved;
        std::unique_ptr<Saved> m_saved;
    };
};

}  // namespace QModules::UserConsent
