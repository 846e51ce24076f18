#pragma once
// PopupModelSimpleYesNo: a SimpleYesNoPopup template with its four texts and
// two answer callbacks (either may be empty).

#include <functional>
#include <string>

#include "app/ui/popups/PopupModelTemplate.h"

namespace GameTemplate::UI::Popups {

class PopupModelSimpleYesNo final : public PopupModelTemplate {
public:
    PopupModelSimpleYesNo(Engine::PrefabRef popupTemplate, std::string titleText, std::string messageText,
                          std::string buttonYesText, std::string buttonNoText, std::function<void()> onYesCallback,
                          std::function<void()> onNoCallback, std::function<void()> onShownCallback);

    [[nodiscard]] Popup& Instantiate() override;

private:
    std::string m_titleText;
    std::string m_messageText;
    std::string m_buttonYesText;
    std::string m_buttonNoText;
    std::function<void()> m_onYesCallback;
    std::function<void()> m_onNoCallback;
};

}  // namespace GameTemplate::UI::Popups
