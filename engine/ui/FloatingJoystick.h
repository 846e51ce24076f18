#pragma once
// FloatingJoystick: an on-screen stick that appears where a finger goes
// down inside its area.
//
// The component sits on the area's object (which needs a raycast-target
// graphic, an invisible one will do). `background` is the stick's base and
// `handle` its knob, a child of the base anchored at its centre. On a press
// inside the area the base moves to the pointer and shows; dragging moves
// the knob, and the deflection is the pointer's offset from the base's
// centre over the base's half size, per axis, shortened to length 1 when
// longer (so each axis stays in -1..1) and zero inside the dead zone. The
// knob travels handleRange times the base's half size at full deflection.
// Releasing or OnPointerUp() from code returns the knob to the centre, hides
// the base and reports (0, 0); so does disabling the joystick (the base is
// hidden when it is enabled again).
//
// One pointer holds the stick at a time; other fingers pass it by.

#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

class FloatingJoystick final : public Component,
                               public IPointerDownHandler,
                               public IDragHandler,
                               public IPointerUpHandler {
public:
    [[nodiscard]] float Horizontal() const { return m_input.x; }
    [[nodiscard]] float Vertical() const { return m_input.y; }
    [[nodiscard]] Vector2 Direction() const { return m_input; }

    [[nodiscard]] RectTransform* background() const { return m_background.get(); }
    void background(RectTransform* value);
    [[nodiscard]] RectTransform* handle() const { return m_handle.get(); }
    void handle(RectTransform* value) { m_handle = value; }
    [[nodiscard]] float handleRange() const { return m_handleRange; }
    // At least 0.
    void handleRange(float value) { m_handleRange = value < 0.0f ? 0.0f : value; }
    [[nodiscard]] float deadZone() const { return m_deadZone; }
    // Clamped to 0..1.
    void deadZone(float value) { m_deadZone = Mathf::Clamp01(value); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    // Releases the stick whoever holds it.
    void OnPointerUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Centre();
    void ShowBackground(bool visible) const;

    WeakRef<RectTransform> m_background;
    WeakRef<RectTransform> m_handle;
    float m_handleRange = 1.0f;
    float m_deadZone = 0.0f;
    Vector2 m_input;
    std::optional<std::int64_t> m_pointerId;
};

}  // namespace Engine::UI
