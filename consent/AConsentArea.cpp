/*
 * Runs a consent popup from opening to closing and keeps its answer in the settings store, with a
 * cached copy for later reads. Both the popup flow and ResetConsent write through the private
 * consent(bool), which keeps store and cache in step.
 */
#include "consent/AConsentArea.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "consent/IUserConsentPopupTemplate.h"
#include "consent/UserConsentDebug.h"
#include "consent/UserConsentSettings.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::UserConsent {

AConsentArea::AConsentArea(UserConsentSettings& settings) : m_settings(settings), m_tracker(settings.tracker()) {}

Engine::Task<void> AConsentArea::ShowPopupAsync() { co_await ShowPopupWithResult(RequirePopupTemplate()); }

bool AConsentArea::consent() const {
    if (!m_cachedConsent) {
        // The default counts only while the key is absent: a stored 2 reads as false even where
        // the default is true.
        const int stored = Engine::SettingsStore::Current().GetInt(storeKey(), defaultConsent() ? 1 : 0);
        m_cachedConsent = stored == 1;
    }
    return *m_cachedConsent;
}

// Writes the default as an explicit answer instead of removing the key.
void AConsentArea::ResetConsent() { consent(defaultConsent()); }

void AConsentArea::consent(bool value) {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    store.SetInt(storeKey(), value ? 1 : 0);
    // An answer lost to a crash would have the user's choice ignored on the
    // next run (ads personalised after a refusal), so it goes to disk now.
    store.Save();
    m_cachedConsent = value;
}

IUserConsentPopupTemplate& AConsentArea::RequirePopupTemplate() const {
    IUserConsentPopupTemplate* const installed = popupTemplate();
    if (installed == nullptr) throw std::logic_error("No popup is installed for " + std::string(logName()));
    return *installed;
}

Engine::Task<EConsent> AConsentArea::ShowPopupWithResult(IUserConsentPopupTemplate& popupTemplate) {
    UserConsentDebug::Log(std::string(logName()) + " shown");
    m_onOpen.Raise();

    // The coroutine owns the popup, so it stays alive across the wait.
    std::unique_ptr<AUserConsentPopup> popup = popupTemplate.Instantiate();
    co_await popup->WaitUntilClosed();
    // Read before the popup is destroyed below. CANCEL matches neither test, so nothing is stored.
    const EConsent choice = popup->consent();
    if (choice == EConsent::DENY) consent(false);
    if (choice == EConsent::ACCEPT) consent(true);
    UserConsentDebug::LogFormat("{0} button pressed: {1}", logName(), ToString(choice));

    // Destroyed before onClose is raised, so listeners run with the popup already gone.
    popup.reset();
    m_onClose.Raise();
    co_return choice;
}

}  // namespace QModules::UserConsent
