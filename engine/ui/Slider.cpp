/*
 * Keeps a clamped value and shows it by moving the anchors of the fill and handle rectangles.
 * Pointer input becomes a fraction along an area, then a value through normalizedValue, and ends
 * in Set like a value assigned by code. Set is the one place that stores the value and raises the
 * event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace Engine::UI {
namespace {

float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void Slider::fillRect(RectTransform* value) {
    m_fillRect = value;
    UpdateVisuals();
}

void Slider::handleRect(RectTransform* value) {
    m_handleRect = value;
    UpdateVisuals();
}

void Slider::direction(Direction value) {
    m_direction = value;
    UpdateVisuals();
}

void Slider::minValue(float value) {
    m_minValue = value;
    Set(m_value, true);
    // Set returns early when the value survives the new range, yet its fraction has changed: 5 in
    // 0..10 is 0.5, but in 0..20 it is 0.25. Hence the separate update.
    UpdateVisuals();
}

void Slider::maxValue(float value) {
    m_maxValue = value;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::wholeNumbers(bool value) {
    m_wholeNumbers = value;
    Set(m_value, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (m_minValue == m_maxValue) return 0.0f;
    return Mathf::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::normalizedValue(float value) { this->value(Mathf::Lerp(m_minValue, m_maxValue, value)); }

float Slider::ClampValue(float input) const {
    // Ordering the ends lets minValue be larger than maxValue, which makes the slider run
    // downwards.
    float clamped = Mathf::Clamp(input, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    if (m_wholeNumbers) clamped = Mathf::Round(clamped);
    return clamped;
}

void Slider::Set(float newValue, bool notify) {
    const float clamped = ClampValue(newValue);
    // An unchanged value raises no event, so a listener that sets the same value again does not
    // loop.
    if (clamped == m_value) return;
    m_value = clamped;
    UpdateVisuals();
    if (notify) m_onValueChanged.Invoke(m_value);
}

bool Slider::reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

int Slider::axis() const {
    return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = m_fillRect.get()) {
        Vector2 low = Vector2::zero();
        Vector2 high = Vector2::one();
        if (reversed()) {
            // A reversed fill grows from the far end: at t = 0.3 it spans 0.7 to 1, whereas a
            // forward one spans 0 to 0.3.
            On(low, axis()) = 1.0f - t;
        } else {
            On(high, axis()) = t;
        }
        fill->anchorMin(low);
        fill->anchorMax(high);
    }
    if (RectTransform* handle = m_handleRect.get()) {
        Vector2 low = Vector2::zero();
        Vector2 high = Vector2::one();
        // Both anchors meet at one point on the axis, so the handle keeps its own length there,
        // while across the axis it stretches with its parent.
        On(low, axis()) = On(high, axis()) = reversed() ? 1.0f - t : t;
        handle->anchorMin(low);
        handle->anchorMax(high);
    }
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    eventData.useDragThreshold = false;
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* area = nullptr;
    if (const RectTransform* handle = m_handleRect.get()) area = handle->parentRect();
    if (area == nullptr) {
        if (const RectTransform* fill = m_fillRect.get()) area = fill->parentRect();
    }
    if (area == nullptr) area = &RectTransform::Of(gameObject());
    const Rect r = area->rect();
    const float length = axis() == 0 ? r.width : r.height;
    // Written as a negation so that NaN is turned away along with zero and negative lengths,
    // before the division below.
    if (!(length > 0.0f)) return;
    const auto local = area->ScreenPointToLocal(eventData.position);
    if (!local) return;
    // Local coordinates are relative to the pivot, so the low edge is subtracted first. In an area
    // 200 wide with pivot 0.5, xMin is -100 and a local x of 50 gives 150 / 200 = 0.75.
    const float along = axis() == 0 ? (local->x - r.xMin()) / r.width : (local->y - r.yMin()) / r.height;
    const float t = Mathf::Clamp01(along);
    normalizedValue(reversed() ? 1.0f - t : t);
}

}  // namespace Engine::UI
