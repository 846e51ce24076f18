/*
 * Turns one pointer's screen position into a direction vector and a knob position. A press claims
 * the pointer id, moves the base and runs the drag code at once; later drags from that id
 * recompute the input. Release and disabling go through Centre, which gives up the claim so
 * another finger can take the stick.
 */
#include "engine/ui/FloatingJoystick.h"

namespace Engine::UI {

void FloatingJoystick::background(RectTransform* value) {
    m_background = value;
    if (isActiveAndEnabled() && !m_pointerId) ShowBackground(false);
}

void FloatingJoystick::OnEnable() { ShowBackground(false); }

void FloatingJoystick::OnDisable() { Centre(); }

void FloatingJoystick::OnPointerDown(PointerEventData& eventData) {
    if (m_pointerId && *m_pointerId != eventData.pointerId) return;
    m_pointerId = eventData.pointerId;
    // The knob follows the first pixel of movement instead of waiting for the drag threshold.
    eventData.useDragThreshold = false;
    if (RectTransform* base = m_background.get()) {
        // Placing the Transform moves the base; its RectTransform takes the
        // position over, whatever its anchors.
        const RectTransform* parent = base->parentRect();
        const auto local = parent ? parent->ScreenPointToLocal(eventData.position) : std::optional<Vector2>{};
        if (local) {
            const Vector3 current = base->transform().localPosition();
            base->transform().localPosition({local->x, local->y, current.z});
        }
        ShowBackground(true);
    }
    OnDrag(eventData);
}

void FloatingJoystick::OnDrag(PointerEventData& eventData) {
    if (!m_pointerId || *m_pointerId != eventData.pointerId) return;
    const RectTransform* base = m_background.get();
    if (base == nullptr) return;
    const Rect r = base->rect();
    const Vector2 half = r.size() * 0.5f;
    const auto local = base->ScreenPointToLocal(eventData.position);
    // A base without area would divide by zero, and the negated tests also reject NaN; the
    // previous input then stays.
    if (!local || !(half.x > 0.0f) || !(half.y > 0.0f)) return;
    const Vector2 offset = *local - r.center();
    Vector2 input{offset.x / half.x, offset.y / half.y};
    const float length = input.magnitude();
    // A base of 200 by 100 with the pointer 120 right of and 80 above its centre gives (1.2, 1.6),
    // length 2, shortened to (0.6, 0.8). Input is not rescaled past the dead zone, so it jumps
    // from 0 to about the zone's size.
    if (length <= m_deadZone) {
        input = Vector2::zero();
    } else if (length > 1.0f) {
        input = input / length;
    }
    m_input = input;
    if (RectTransform* knob = m_handle.get()) knob->anchoredPosition(Vector2::Scale(m_input, half) * m_handleRange);
}

void FloatingJoystick::OnPointerUp(PointerEventData& eventData) {
    if (m_pointerId && *m_pointerId == eventData.pointerId) OnPointerUp();
}

void FloatingJoystick::OnPointerUp() {
    Centre();
    ShowBackground(false);
}

void FloatingJoystick::Centre() {
    m_pointerId.reset();
    m_input = Vector2::zero();
    if (RectTransform* knob = m_handle.get()) knob->anchoredPosition(Vector2::zero());
}

void FloatingJoystick::ShowBackground(bool visible) const {
    if (RectTransform* base = m_background.get()) base->gameObject().SetActive(visible);
}

}  // namespace Engine::UI
