#pragma once
// FocusScope: the keyboard and the gamepad operate the buttons below one
// object (a screen, a popup) without a pointer.
//
// Of the enabled scopes only the one enabled last acts, so a popup takes the
// keys from the screen under it and gives them back when it goes. Its
// buttons are the interactable QButtonUIs below it that no deeper scope
// holds, in reading order: rows from the top, each row from the left.
//
//   Tab (a gamepad's right shoulder)  focus the next button in reading
//                                    order, wrapping;
//   the arrows and WASD (a d-pad)    focus the nearest button in that
//                                    direction on screen, where the scope
//                                    lets the arrows move the focus (not
//                                    where they steer the game); at the
//                                    last button that way the focus stays;
//   Return or Space (a gamepad's A)  press the focused button while held,
//                                    release it -- a tap -- when let go.
//
// The focus shows (the button's FocusIndicator) from the first of these keys
// on, or from the start where the scope says so; a pointer's press hides it
// again, and the next key brings it back where it was. Keys are read each
// frame from the runtime's input system (nothing happens without one).
// Main thread only.

#include <vector>

#include "buttons/QButtonUI.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace QModules::Buttons {

class FocusScope final : public Engine::Component {
public:
    struct Settings {
        // The arrow keys (and WASD) move the focus besides Tab.
        bool arrowsMove = true;
        // The first button shows the focus before any key is pressed.
        bool focusAtStart = true;
    };

    FocusScope() : FocusScope(Settings{}) {}
    explicit FocusScope(Settings settings) : m_settings(settings) {}

    // The scope that takes the keys now, or nullptr.
    [[nodiscard]] static FocusScope* Active();

    // The focused button; it shows its focus only while focusVisible().
    [[nodiscard]] QButtonUI* focused() const { return m_focused.get(); }
    [[nodiscard]] bool focusVisible() const { return m_visible; }

    // The button that takes the focus first (else the first in reading
    // order), e.g. a popup's main action rather than its close button.
    [[nodiscard]] QButtonUI* firstFocus() const { return m_firstFocus.get(); }
    void firstFocus(QButtonUI* button) { m_firstFocus = button; }

    // The scope's buttons, in reading order.
    [[nodiscard]] std::vector<QButtonUI*> Buttons() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Focuses the button `step` places after the focused one (the first
    // button when none is focused) and shows the focus.
    void Move(int step);
    // Moves the focus to the nearest button in `direction` (y up); a focus
    // not shown yet only shows where it is.
    void Step(Engine::Vector2 direction);
    void Show(QButtonUI* button, bool visible);
    void CancelKeyPress();

    Settings m_settings;
    Engine::WeakRef<QButtonUI> m_firstFocus;
    Engine::WeakRef<QButtonUI> m_focused;
    Engine::WeakRef<QButtonUI> m_keyPressed;
    bool m_visible = false;
    bool m_started = false;
};

}  // namespace QModules::Buttons
