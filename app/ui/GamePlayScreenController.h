#pragma once
// GamePlayScreenController: the screen of the playing state. Its press
// handlers are bound to the screen template's buttons: the rotate buttons
// send RotateControllerPressed on the shared event bus (-10 and +10
// degrees), the back button navigates to the main menu.

#include "app/ui/ScreenController.h"

namespace GameTemplate::UI {

class GamePlayScreenController final : public ScreenController {
public:
    static constexpr float kRotationStep = 10.0f;  // degrees per press

    void BackToMainMenu();
    void LeftButtonPressed();
    void RightButtonPressed();
};

}  // namespace GameTemplate::UI
