#pragma once
// Selectable: the base of controls the player operates (buttons, sliders).
// A control responds only while IsInteractable(): its own interactable flag
// is on, it is enabled on an active object, and the canvas groups above it
// allow interaction.

#include "engine/core/Component.h"

namespace Engine::UI {

class Selectable : public Component {
public:
    [[nodiscard]] bool interactable() const { return m_interactable; }
    void interactable(bool value) { m_interactable = value; }
    [[nodiscard]] bool IsInteractable() const;

protected:
    Selectable() = default;

private:
    bool m_interactable = true;
};

}  // namespace Engine::UI
