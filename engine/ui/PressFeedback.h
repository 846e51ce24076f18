#pragma once
// PressFeedback: shows that a control is held down by shrinking its object a
// little while a pointer presses it, back to its own scale when the pointer
// goes up, leaves it or the component is disabled. A control on the same
// object that is not interactable gets no feedback.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine::UI {

class PressFeedback final : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerExitHandler {
public:
    static constexpr float kPressedScale = 0.94f;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void Restore();

    bool m_pressed = false;
    Vector3 m_restingScale = Vector3::one();
};

}  // namespace Engine::UI
