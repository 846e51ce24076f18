/*
 * Shrinks the object on a press and puts back the scale saved at that moment. m_pressed pairs each
 * shrink with one restore, so pointer up, exit and disable may all follow the same press.
 */
#include "engine/ui/PressFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

void PressFeedback::OnPointerDown(PointerEventData&) {
    const Selectable* control = GetComponent<Selectable>();
    // Without the m_pressed test a second press would save the already shrunken scale as the
    // resting one.
    if (m_pressed || (control != nullptr && !control->IsInteractable())) return;
    m_pressed = true;
    m_restingScale = transform().localScale();
    transform().localScale(m_restingScale * kPressedScale);
}

void PressFeedback::OnPointerUp(PointerEventData&) { Restore(); }

void PressFeedback::OnPointerExit(PointerEventData&) { Restore(); }

void PressFeedback::OnDisable() { Restore(); }

void PressFeedback::Restore() {
    if (!m_pressed) return;
    m_pressed = false;
    transform().localScale(m_restingScale);
}

}  // namespace Engine::UI
