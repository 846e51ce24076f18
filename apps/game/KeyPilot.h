#pragma once
// KeyPilot: takes a windowed run back to a round with nothing over it the way
// a player at the keyboard would, one key at a time, from whatever state the
// interface is in: it closes popups with the back key, accepts the consent
// questions and picks a level-up card with Return, and plays from the main
// menu. The end-to-end tests that storm the window with random input use it
// (the input script's "seek round") to check that the interface still leads
// somewhere afterwards. Main thread only.

#include <string>

namespace App {

class KeyPilot {
public:
    // What to do next: arrived (a round has the keys, no popup is up), or
    // the SDL name of the key to press, or neither (the interface is busy: a
    // navigation runs, nothing takes the keys) and the pilot waits.
    struct Step {
        bool arrived = false;
        std::string key;
    };

    [[nodiscard]] static Step Next();

    // The object of the screen or popup that takes the keys now (the active
    // FocusScope's, e.g. "GamePlayScreen", "PausePopup"); "" when none does.
    [[nodiscard]] static std::string KeysHolder();
};

}  // namespace App
