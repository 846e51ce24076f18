#pragma once
// PopupCloseButton: the close signal of a popup. Every popup template
// carries one, active, on its own object or a child; the popup screen that
// holds the popup listens to OnCloseButtonPressed. CloseButtonPressed is
// bound to the template's close control (and raised by the popups' own
// buttons).

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace GameTemplate::UI::Popups {

class PopupCloseButton final : public Engine::Component {
public:
    [[nodiscard]] Engine::UI::UIEvent<>& OnCloseButtonPressed() { return m_onCloseButtonPressed; }

    void CloseButtonPressed() { m_onCloseButtonPressed.Invoke(); }

private:
    Engine::UI::UIEvent<> m_onCloseButtonPressed;
};

}  // namespace GameTemplate::UI::Popups
