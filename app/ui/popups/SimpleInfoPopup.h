#pragma once
// SimpleInfoPopup: a title, a message and one button that closes the popup.
// Without a button text the popup has no button label and no footer.

#include <string_view>

#include "app/ui/popups/Popup.h"

namespace Engine::UI {
class Text;
}

namespace GameTemplate::UI::Popups {

class SimpleInfoPopup final : public Popup {
public:
    struct Labels {
        Engine::WeakRef<Engine::UI::Text> titleText;
        Engine::WeakRef<Engine::UI::Text> messageText;
        Engine::WeakRef<Engine::UI::Text> buttonText;
    };

    SimpleInfoPopup(Layout layout, Labels labels);

    void Setup(std::string_view titleText, std::string_view messageText, std::string_view buttonText);
    void OkButtonPressed();

private:
    Engine::WeakRef<Engine::UI::Text> _titleText;
    Engine::WeakRef<Engine::UI::Text> _messageText;
    Engine::WeakRef<Engine::UI::Text> _buttonText;
};

}  // namespace GameTemplate::UI::Popups
