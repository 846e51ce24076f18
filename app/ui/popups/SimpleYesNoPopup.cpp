#include "app/ui/popups/SimpleYesNoPopup.h"

#include <string>
#include <utility>

#include "buttons/FocusScope.h"
#include "buttons/QButtonUI.h"
#include "engine/ui/Text.h"

namespace GameTemplate::UI::Popups {

SimpleYesNoPopup::SimpleYesNoPopup(Layout layout, Labels labels)
    : Popup(std::move(layout)),
      _titleText(std::move(labels.titleText)),
      _messageText(std::move(labels.messageText)),
      _buttonYesText(std::move(labels.buttonYesText)),
      _buttonNoText(std::move(labels.buttonNoText)) {}

// Replaces both callbacks each time, so an earlier question's answers cannot run for a new one.
// All four labels must be alive.
void SimpleYesNoPopup::Setup(std::string_view titleText, std::string_view messageText,
                             std::string_view buttonYesText, std::string_view buttonNoText,
                             std::function<void()> buttonYesCallback, std::function<void()> buttonNoCallback) {
    _titleText->text(std::string(titleText));
    _messageText->text(std::string(messageText));
    _buttonYesText->text(std::string(buttonYesText));
    _buttonNoText->text(std::string(buttonNoText));
    _buttonYesCallback = std::move(buttonYesCallback);
    _buttonNoCallback = std::move(buttonNoCallback);
}

void SimpleYesNoPopup::YesButtonPressed() { Answer(_buttonYesCallback); }

void SimpleYesNoPopup::NoButtonPressed() { Answer(_buttonNoCallback); }

void SimpleYesNoPopup::FocusNoFirst() {
    auto* scope = GetComponent<QModules::Buttons::FocusScope>();
    auto* no = _buttonNoText->gameObject().GetComponentInParent<QModules::Buttons::QButtonUI>();
    if (scope != nullptr && no != nullptr) scope->firstFocus(no);
}

void SimpleYesNoPopup::Answer(const std::function<void()>& callback) {
    // A press on a hidden popup neither runs the callback nor requests a close.
    if (isHidden()) return;
    // A copy: the callback may set the popup up again.
    if (const std::function<void()> answer = callback) answer();
    // Reached with an empty callback too, and also after a callback that has called Setup again.
    RequestClose();
}

}  // namespace GameTemplate::UI::Popups
