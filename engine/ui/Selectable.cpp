/*
 * Tests the control's own flag first, so the canvas groups are asked only for a control that is
 * switched on and active.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace Engine::UI {

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::IsInteractable(gameObject());
}

}  // namespace Engine::UI
