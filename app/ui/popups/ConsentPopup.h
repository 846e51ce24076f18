#pragma once
// ConsentPopup: the shell's popup for one consent question (the legal terms
// or personalised ads). Its buttons answer ACCEPT or DENY; closing it any
// other way (its close button, the back key, a navigation) answers CANCEL.
// Each popup answers once, to the listener set with onChoice. Its links open
// the legal texts in the browser (Engine::Platform::OpenUrl).
//
// The flow that asks the questions holds the game's time until the last is
// answered (see ShellConsent). With autoAnswer on (runs without a player) it
// accepts in its first frame.

#include <functional>
#include <string>

#include "app/ui/popups/Popup.h"
#include "consent/EConsent.h"

namespace GameTemplate::UI::Popups {

class ConsentPopup final : public Popup {
public:
    using Choice = QModules::UserConsent::EConsent;

    explicit ConsentPopup(Layout layout) : Popup(std::move(layout)) {}

    void onChoice(std::function<void(Choice)> listener) { m_onChoice = std::move(listener); }
    [[nodiscard]] bool answered() const { return m_answered; }

    void AcceptButtonPressed();
    void DenyButtonPressed();
    void OpenLink(std::string url);

    [[nodiscard]] static bool autoAnswer();
    static void autoAnswer(bool value);

protected:
    void Update() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    // Tells the listener; false when already answered.
    bool Answer(Choice choice);
    void AnswerAndClose(Choice choice);

    std::function<void(Choice)> m_onChoice;
    bool m_answered = false;
};

}  // namespace GameTemplate::UI::Popups
