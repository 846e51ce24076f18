/*
 * Raises onClick for a pointer click, but only while interactable.
 */
#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) m_onClick.Invoke();
}

}  // namespace Engine::UI
