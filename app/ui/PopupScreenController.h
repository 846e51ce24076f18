#pragma once
// PopupScreenController: the dimmed frame that holds one popup. The UI
// manager creates it, hands it the popup (AddPopup) and shows it; when the
// popup's close button is pressed it hides itself and then asks the UI
// manager to destroy it, wherever it then stands among the popups shown. A
// close request while it is already closing is ignored, so a double press
// closes one popup only.

#include "app/ui/ScreenController.h"
#include "engine/core/Math.h"

namespace Engine::UI {
class Image;
class RectTransform;
}  // namespace Engine::UI

namespace GameTemplate::UI {

namespace Popups {
class Popup;
class PopupCloseButton;
}  // namespace Popups

class PopupScreenController final : public ScreenController {
public:
    struct Definition {
        Engine::WeakRef<Engine::UI::RectTransform> container;  // receives the popup
        Engine::WeakRef<Engine::UI::Image> background;         // the dimming layer
        float duration = 0.3f;                                 // seconds
        Engine::Color transparentColor{0.0f, 0.0f, 0.0f, 0.0f};
        Engine::Color opaqueColor{0.0f, 0.0f, 0.0f, 0.6f};
    };

    explicit PopupScreenController(Definition definition);

    // Moves `popup` under the container (keeping its local values), hands it
    // the application instance and listens to the popup's PopupCloseButton
    // (the first one among the popup and its active children).
    void AddPopup(Popups::Popup& popup);

    // Both animate the dimming layer and the popup together over the
    // duration; the callback comes from the popup's zoom.
    void Show(std::function<void()> onShown) override;
    void Hide(std::function<void()> onHidden) override;

    [[nodiscard]] Popups::Popup* popup() const;

protected:
    void OnDestroy() override;

private:
    void OnCloseButtonPressed();

    Engine::WeakRef<Engine::UI::RectTransform> _container;
    Engine::WeakRef<Engine::UI::Image> _background;
    float _duration;
    Engine::Color _transparentColor;
    Engine::Color _opaqueColor;
    Engine::WeakRef<Popups::Popup> m_popup;
    Engine::WeakRef<Popups::PopupCloseButton> m_closeButton;
    bool m_closing = false;
};

}  // namespace GameTemplate::UI
