#pragma once
// AUserConsentPopup: one shown consent question, waiting for the user's
// choice. Concrete popups (layout, texts, buttons) derive from it and call
// Close from their buttons; none ships with the module.
//
// A popup is owned by the flow that showed it (AConsentArea) and destroyed,
// together with its canvas, once the choice has been applied. Main thread
// only.

#include "consent/EConsent.h"
#include "engine/tasks/Task.h"

namespace QModules::UserConsent {

class AUserConsentPopup {
public:
    virtual ~AUserConsentPopup() = default;
    AUserConsentPopup(const AUserConsentPopup&) = delete;
    AUserConsentPopup& operator=(const AUserConsentPopup&) = delete;

    // The choice passed to Close; CANCEL until then.
    [[nodiscard]] EConsent consent() const { return m_consent; }

    // Records the choice and ends the wait. Only the first call counts: a
    // popup answers once.
    void Close(EConsent consent);

    // Completes when Close has been called; the waiting flow resumes on the
    // main thread in the frame's routine phase.
    [[nodiscard]] Engine::Task<void> WaitUntilClosed() const { return m_taskCompletion.task(); }

protected:
    AUserConsentPopup() = default;

private:
    Engine::TaskCompletionSource<void> m_taskCompletion;
    EConsent m_consent = EConsent::CANCEL;
};

}  // namespace QModules::UserConsent
