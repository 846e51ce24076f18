/*
 * Stores the texts at construction and writes them into a SimpleInfoPopup when the popup is
 * created.
 */
#include "app/ui/popups/PopupModelSimpleInfo.h"

#include <utility>

#include "app/ui/popups/SimpleInfoPopup.h"

namespace GameTemplate::UI::Popups {

PopupModelSimpleInfo::PopupModelSimpleInfo(Engine::PrefabRef popupTemplate, std::string titleText,
                                           std::string messageText, std::string buttonText,
                                           std::function<void()> onShownCallback)
    : PopupModelTemplate(std::move(popupTemplate), std::move(onShownCallback)),
      m_titleText(std::move(titleText)),
      m_messageText(std::move(messageText)),
      m_buttonText(std::move(buttonText)) {}

Popup& PopupModelSimpleInfo::Instantiate() {
    auto& popup = InstantiateAs<SimpleInfoPopup>();
    // Done before returning, so the caller gets a popup with its texts in place. If the template's
    // root has no SimpleInfoPopup, InstantiateAs throws and this is not reached.
    popup.Setup(m_titleText, m_messageText, m_buttonText);
    return popup;
}

}  // namespace GameTemplate::UI::Popups
