/*
 * Takes a popup from layout through zoom-in to zoom-out. The hidden flag is set in Hide and not
 * cleared again, so a popup object serves for one showing.
 */
#include "app/ui/popups/Popup.h"

#include <utility>

#include "app/ApplicationInstance.h"
#include "app/ui/Animation.h"
#include "app/ui/popups/PopupCloseButton.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace GameTemplate::UI::Popups {

Popup::Popup(Layout layout) : _layout(std::move(layout)) {}

void Popup::Initialize(Application::ApplicationInstance& applicationInstance) {
    _applicationInstance = applicationInstance;
}

Engine::UI::RectTransform& Popup::layoutRect() const { return Engine::UI::RectTransform::Of(gameObject()); }

void Popup::Start() { Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(layoutRect()); }

void Popup::Show(float duration, std::function<void()> onShown) {
    Animation::ZoomInBounced(layoutRect(), duration, std::move(onShown));
}

void Popup::Hide(float duration, std::function<void()> onHidden) {
    // Set before OnHide, so that anything the hook runs already finds the popup hidden and cannot
    // request a second close.
    m_hidden = true;
    OnHide();
    Animation::ZoomOutBounced(layoutRect(), duration, std::move(onHidden));
}

void Popup::RequestClose() const {
    if (m_hidden) return;
    // Only raises the signal. The popup counts as hidden once Hide is called, not from here.
    if (auto* closeButton = gameObject().GetComponentInChildren<PopupCloseButton>()) closeButton->CloseButtonPressed();
}

}  // namespace GameTemplate::UI::Popups
