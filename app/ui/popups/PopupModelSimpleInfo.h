/*
 * Keeps the texts from construction until Instantiate, so a popup can wait its turn before its
 * scene object exists.
 */
#pragma once
// PopupModelSimpleInfo: a SimpleInfoPopup template with its three texts.

#include <functional>
#include <string>

#include "app/ui/popups/PopupModelTemplate.h"

namespace GameTemplate::UI::Popups {

class PopupModelSimpleInfo final : public PopupModelTemplate {
public:
    PopupModelSimpleInfo(Engine::PrefabRef popupTemplate, std::string titleText, std::string messageText,
                         std::string buttonText, std::function<void()> onShownCallback);

    [[nodiscard]] Popup& Instantiate() override;

private:
    // Held by value, since the caller's own strings may be gone by then.
    std::string m_titleText;
    std::string m_messageText;
    std::string m_buttonText;
};

}  // namespace GameTemplate::UI::Popups
