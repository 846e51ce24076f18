#pragma once
// SkillCardKeyboardSelection: choosing a skill card with the keyboard or a
// gamepad's keys, beside the pointer. It sits on the popup with the
// LevelUpPopup and works on that popup's cards.
//
// The first card starts selected (its selection frame shows). Down, Right,
// S and D move the selection to the next card, Up, Left, W and A to the
// previous one, wrapping around; Return or Space chooses the selected card
// as a click would. Keys are read each frame from the runtime's input
// system (nothing happens without one).

#include "engine/core/Component.h"

namespace GameTemplate::Scripts::LevelUp {

class SkillCardKeyboardSelection final : public Engine::Component {
protected:
    void Update() override;

private:
    int _selectedIndex = 0;
    int _shownIndex = -1;  // the card whose frame shows
};

}  // namespace GameTemplate::Scripts::LevelUp
