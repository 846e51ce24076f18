/*
 * Carries a yes/no question and its two answers from the caller to the SimpleYesNoPopup that
 * Instantiate creates.
 */
#include "app/ui/popups/PopupModelSimpleYesNo.h"

#include <utility>

#include "app/ui/popups/SimpleYesNoPopup.h"

namespace GameTemplate::UI::Popups {

// The three callbacks share one type, so a swapped order still compiles: yes, no, then shown. The
// last goes to the base class, the other two to the popup.
PopupModelSimpleYesNo::PopupModelSimpleYesNo(Engine::PrefabRef popupTemplate, std::string titleText,
                                             std::string messageText, std::string buttonYesText,
                                             std::string buttonNoText, std::function<void()> onYesCallback,
                                             std::function<void()> onNoCallback,
                                             std::function<void()> onShownCallback)
    : PopupModelTemplate(std::move(popupTemplate), std::move(onShownCallback)),
      m_titleText(std::move(titleText)),
      m_messageText(std::move(messageText)),
      m_buttonYesText(std::move(buttonYesText)),
      m_buttonNoText(std::move(buttonNoText)),
      m_onYesCallback(std::move(onYesCallback)),
      m_onNoCallback(std::move(onNoCallback)) {}

Popup& PopupModelSimpleYesNo::Instantiate() {
    auto& popup = InstantiateAs<SimpleYesNoPopup>();
    // The members are passed without being moved, and an empty callback is handed on as it is.
    popup.Setup(m_titleText, m_messageText, m_buttonYesText, m_buttonNoText, m_onYesCallback, m_onNoCallback);
    return popup;
}

}  // namespace GameTemplate::UI::Popups
