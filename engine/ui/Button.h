#pragma once
// Button: a plain clickable control; onClick is raised when a pointer goes
// down and up on it (see EventSystem) while it is interactable. The
// object needs a raycast-target graphic to be hit (an Image, usually).

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class Button final : public Selectable, public IPointerClickHandler {
public:
    [[nodiscard]] UIEvent<>& onClick() { return m_onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    UIEvent<> m_onClick;
};

}  // namespace Engine::UI
