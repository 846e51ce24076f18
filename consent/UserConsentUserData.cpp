/*
 * Fills an event with two values fetched from UserConsentModule during the call, so a changed
 * choice shows in the next event.
 */
#include "consent/UserConsentUserData.h"

#include "consent/UserConsentModule.h"

namespace QModules::UserConsent {

void UserConsentUserData::Populate(Analytics::AnalyticsDictionary& dictionary) const {
    dictionary.Add("ads_personalized", UserConsentModule::personalizedAds().consent());
    dictionary.Add("isLAT", UserConsentModule::advertisingIdentifier().isTrackingAllowed());
}

}  // namespace QModules::UserConsent
