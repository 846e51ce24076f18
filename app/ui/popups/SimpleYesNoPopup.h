#pragma once
// SimpleYesNoPopup: a title, a message and two buttons. Each button runs its
// callback (if any) and then closes the popup; the callback runs before the
// popup starts to close.

#include <functional>
#include <string_view>

#include "app/ui/popups/Popup.h"

namespace Engine::UI {
class Text;
}

namespace GameTemplate::UI::Popups {

class SimpleYesNoPopup final : public Popup {
public:
    struct Labels {
        Engine::WeakRef<Engine::UI::Text> titleText;
        Engine::WeakRef<Engine::UI::Text> messageText;
        Engine::WeakRef<Engine::UI::Text> buttonYesText;
        Engine::WeakRef<Engine::UI::Text> buttonNoText;
    };

    SimpleYesNoPopup(Layout layout, Labels labels);

    // Either callback may be empty.
    void Setup(std::string_view titleText, std::string_view messageText, std::string_view buttonYesText,
               std::string_view buttonNoText, std::function<void()> buttonYesCallback,
               std::function<void()> buttonNoCallback);
    void YesButtonPressed();
    void NoButtonPressed();

    // The keys' first focus goes to the no button rather than the first one:
    // for a question whose yes ends or gives something up, so that a hasty
    // Return answers it safely. Call before the popup's first frame.
    void FocusNoFirst();

private:
    void Answer(const std::function<void()>& callback);

    Engine::WeakRef<Engine::UI::Text> _titleText;
    Engine::WeakRef<Engine::UI::Text> _messageText;
    Engine::WeakRef<Engine::UI::Text> _buttonYesText;
    Engine::WeakRef<Engine::UI::Text> _buttonNoText;
    std::function<void()> _buttonYesCallback;
    std::function<void()> _buttonNoCallback;
};

}  // namespace GameTemplate::UI::Popups
