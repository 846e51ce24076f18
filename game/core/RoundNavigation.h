#pragma once
// RoundNavigation: where the game goes when a round ends or is restarted.
//
// With the application shell (an ApplicationInstance in the loaded scenes),
// NextRound navigates to its playing state and MainMenu to its main-menu
// state, both through its loading screen. A gameplay scene started on its own
// reloads the active scene by its build index instead, which builds a fresh
// round (new components, pools and deltas) at the end of the next frame; the
// old round runs on until then.

namespace GameTemplate::Gameplay {

class RoundNavigation {
public:
    enum class Destination { NextRound, MainMenu };

    static void Leave(Destination destination);
};

}  // namespace GameTemplate::Gameplay
