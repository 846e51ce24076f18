/*
 * Answers from constants without asking the system; the `true` makes a GAID report tracking as not
 * allowed.
 */
#include "consent/DesktopAdvertisingIdClient.h"

#include "consent/AAdvertisingIdentifier.h"

namespace QModules::UserConsent {

AdvertisingIdInfo DesktopAdvertisingIdClient::GetAdvertisingIdInfo() {
    return {std::string(AAdvertisingIdentifier::INVALID), true};
}

}  // namespace QModules::UserConsent
