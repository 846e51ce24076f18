#pragma once
// The consent questions in the shell: each question's popup is a
// ConsentPopup template shown through the UI manager (above any popup up),
// and the two questions are asked in turn -- the legal terms unless they are
// accepted, then personalised ads.
//
// The game's time holds from the first question until the last is answered.
// Legal terms closed without an answer (the close button, the back key) keep
// their stored answer, but no round plays without them: the player is asked
// whether to quit the game, and on no the terms come again.
//
// FirstStartConsent asks them once per run, as soon as the first navigation
// has finished, when either stored answer is missing: so at the first start
// the round waits for them, and personalised ads cancelled come back at the
// next start. A question that cannot be shown then ends the game
// (Engine::Runtime::Fail). The settings popup's Privacy entry asks them again
// (AskConsent). Main thread only.

#include <memory>

#include "consent/IUserConsentPopupTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/tasks/Task.h"

namespace GameTemplate::Consent {

// Shows a ConsentPopup template through the application's UI manager. Without
// an application (a scene run on its own) the question is cancelled at once.
class ShellConsentPopupTemplate final : public QModules::UserConsent::IUserConsentPopupTemplate {
public:
    explicit ShellConsentPopupTemplate(Engine::PrefabRef popupTemplate) : m_template(std::move(popupTemplate)) {}

    [[nodiscard]] std::unique_ptr<QModules::UserConsent::AUserConsentPopup> Instantiate() override;

private:
    Engine::PrefabRef m_template;
};

// Installs the two questions' popups in the consent module's settings; the
// templates are borrowed for the rest of the run.
void InstallConsentPopups(ShellConsentPopupTemplate& legalTerms, ShellConsentPopupTemplate& personalizedAds);

// True while either question has no stored answer.
[[nodiscard]] bool ConsentAnswersMissing();

// Asks the questions; nothing when they are being asked already.
Engine::Task<void> AskConsent();

class FirstStartConsent final : public Engine::Component {
protected:
    void Update() override;

private:
    bool m_checked = false;
};

}  // namespace GameTemplate::Consent
