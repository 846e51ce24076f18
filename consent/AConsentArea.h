#pragma once
// AConsentArea: one consent question, its stored answer and the popup flow
// that asks it.
//
// The answer is read from the settings store when first needed and cached
// for the rest of the run; only a popup choice or ResetConsent changes it,
// and a change is saved to disk at once. Areas are owned by
// UserConsentModule and live for the whole run; main thread only.

#include <optional>
#include <string_view>

#include "analytics/TrackerEvent.h"
#include "consent/EConsent.h"
#include "engine/tasks/Task.h"

namespace QModules::UserConsent {

class IUserConsentPopupTemplate;
class UserConsentSettings;
class UserConsentTracker;

class AConsentArea {
public:
    using Notification = Analytics::TrackerEvent<>;

    virtual ~AConsentArea() = default;
    AConsentArea(const AConsentArea&) = delete;
    AConsentArea& operator=(const AConsentArea&) = delete;

    [[nodiscard]] UserConsentSettings& settings() const { return m_settings; }
    [[nodiscard]] UserConsentTracker& tracker() const { return m_tracker; }

    // Text naming the question in log lines.
    [[nodiscard]] virtual std::string_view logName() const = 0;
    // The settings-store key of the answer: 1 for true, 0 for false.
    [[nodiscard]] virtual std::string_view storeKey() const = 0;
    // The answer while nothing is stored.
    [[nodiscard]] virtual bool defaultConsent() const = 0;

    // Asks the question and applies the choice; completes when the popup has
    // gone. A popup that is never closed keeps the task waiting. Faults with
    // std::logic_error, before anything is shown, when the question has no
    // popup installed.
    [[nodiscard]] virtual Engine::Task<void> ShowPopupAsync();

    // The answer: true exactly when the stored integer is 1.
    [[nodiscard]] bool consent() const;
    // Stores defaultConsent.
    void ResetConsent();

    // Raised when the popup is about to be shown and after it has gone.
    // Listeners may subscribe and unsubscribe during a raise.
    [[nodiscard]] Notification& onOpen() { return m_onOpen; }
    [[nodiscard]] Notification& onClose() { return m_onClose; }

protected:
    explicit AConsentArea(UserConsentSettings& settings);

    // The installed popup of this question, or nullptr.
    [[nodiscard]] virtual IUserConsentPopupTemplate* popupTemplate() const = 0;

    // The installed popup; std::logic_error when there is none.
    [[nodiscard]] IUserConsentPopupTemplate& RequirePopupTemplate() const;

    // Shows `popup`, applies DENY/ACCEPT (CANCEL leaves the answer as it was)
    // and returns the choice.
    [[nodiscard]] Engine::Task<EConsent> ShowPopupWithResult(IUserConsentPopupTemplate& popupTemplate);

private:
    void consent(bool value);

    UserConsentSettings& m_settings;
    UserConsentTracker& m_tracker;
    mutable std::optional<bool> m_cachedConsent;
    Notification m_onOpen;
    Notification m_onClose;
};

}  // namespace QModules::UserConsent
