/*
 * Fills the popup's labels and closes it from its single button. Setup writes through the label
 * references directly, so the title, message and button labels must be alive when it is called.
 */
#include "app/ui/popups/SimpleInfoPopup.h"

#include <string>
#include <utility>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace GameTemplate::UI::Popups {

SimpleInfoPopup::SimpleInfoPopup(Layout layout, Labels labels)
    : Popup(std::move(layout)),
      _titleText(std::move(labels.titleText)),
      _messageText(std::move(labels.messageText)),
      _buttonText(std::move(labels.buttonText)) {}

void SimpleInfoPopup::Setup(std::string_view titleText, std::string_view messageText, std::string_view buttonText) {
    _titleText->text(std::string(titleText));
    _messageText->text(std::string(messageText));
    if (buttonText.empty()) {
        _buttonText->gameObject().SetActive(false);
        // The footer is hidden as well as the label, so no empty strip remains.
        footer()->gameObject().SetActive(false);
        return;
    }
    _buttonText->text(std::string(buttonText));
}

void SimpleInfoPopup::OkButtonPressed() { RequestClose(); }

}  // namespace GameTemplate::UI::Popups
