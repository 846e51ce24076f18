#pragma once
// Autoplay: whether the autopilot steers the player instead of the keyboard
// or the joystick. Set once at start-up (the --autoplay option), before the
// gameplay scene is built; read when its input handler starts. Main thread
// only.

namespace GameTemplate::Gameplay::Input {

class Autoplay {
public:
    [[nodiscard]] static bool enabled();
    static void enabled(bool value);
    // The autopilot only walks into the arena's bottom-left corner and stays
    // there: a balance check that parking in a corner wins no round.
    [[nodiscard]] static bool parked();
    static void parked(bool value);
};

}  // namespace GameTemplate::Gameplay::Input
