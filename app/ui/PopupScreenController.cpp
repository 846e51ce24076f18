#include "app/ui/PopupScreenController.h"

#include <utility>

#include "app/ApplicationInstance.h"
#include "app/UIManager.h"
#include "app/ui/Animation.h"
#include "app/ui/popups/Popup.h"
#include "app/ui/popups/PopupCloseButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace GameTemplate::UI {

PopupScreenController::PopupScreenController(Definition definition)
    : _container(std::move(definition.container)),
      _background(std::move(definition.background)),
      _duration(definition.duration),
      _transparentColor(definition.transparentColor),
      _opaqueColor(definition.opaqueColor) {}

// Null before AddPopup and again once the popup has been destroyed.
Popups::Popup* PopupScreenController::popup() const { return m_popup.get(); }

void PopupScreenController::AddPopup(Popups::Popup& popup) {
    popup.transform().SetParent(&_container->transform(), false);
    m_popup = popup;
    popup.Initialize(*applicationInstance());
    m_closeButton = popup.gameObject().GetComponentInChildren<Popups::PopupCloseButton>();
    m_closeButton->OnCloseButtonPressed().AddListener<&PopupScreenController::OnCloseButtonPressed>(*this);
}

void PopupScreenController::Show(std::function<void()> onShown) {
    Animation::FadeColor(*_background, _transparentColor, _opaqueColor, _duration, {});
    m_popup->Show(_duration, std::move(onShown));
}

void PopupScreenController::Hide(std::function<void()> onHidden) {
    Animation::FadeColor(*_background, _opaqueColor, _transparentColor, _duration, {});
    m_popup->Hide(_duration, std::move(onHidden));
}

void PopupScreenController::OnCloseButtonPressed() {
    if (m_closing) return;
    m_closing = true;
    Hide([self = Engine::WeakRef(this)] {
        // A navigation may have cleared the popups while this one closed.
        if (!self || self->gameObject().IsDestroyPending()) return;
        self->applicationInstance()->UIManager()->DestroyPopup(*self);
    });
}

void PopupScreenController::OnDestroy() {
    // Empty if AddPopup never ran or the button was destroyed before this screen; there is then no
    // listener to remove.
    if (!m_closeButton) return;
    m_closeButton->OnCloseButtonPressed().RemoveListener<&PopupScreenController::OnCloseButtonPressed>(*this);
}

}  // namespace GameTemplate::UI
