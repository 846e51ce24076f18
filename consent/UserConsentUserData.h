#pragma once
// UserConsentUserData: the consent tracker's record. It stores nothing of its
// own; it reads the consent state live from UserConsentModule (starting the
// module if needed) whenever it is attached to an event.

#include "analytics/AUserData.h"

namespace QModules::UserConsent {

class UserConsentUserData final : public Analytics::AUserData {
public:
    void InitializeUserData() override {}
    [[nodiscard]] bool IsValid() const override { return true; }
    // "ads_personalized" (personalised ads allowed), then "isLAT" (true when
    // ad tracking is allowed).
    void Populate(Analytics::AnalyticsDictionary& dictionary) const override;

protected:
    void WriteFields(Engine::Json& /*json*/) const override {}
    void ReadFields(Engine::JsonReader& /*reader*/) override {}
};

}  // namespace QModules::UserConsent
