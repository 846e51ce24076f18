/*
 * Stores the choice before completing the task, so the resumed flow reads the final value.
 */
#include "consent/AUserConsentPopup.h"

namespace QModules::UserConsent {

void AUserConsentPopup::Close(EConsent consent) {
    if (WaitUntilClosed().IsCompleted()) return;
    m_consent = consent;
    m_taskCompletion.SetResult();
}

}  // namespace QModules::UserConsent
