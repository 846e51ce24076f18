#pragma once
// AutoPick: whether the level-up popup chooses a skill card by itself, for
// runs without a player at the controls (the --autoplay option and every
// headless run, where nobody could ever click a card). Off by default. Set
// once at start-up, before the gameplay scene is built; read while the
// popup is up. Main thread only.

namespace GameTemplate::Scripts::LevelUp {

class AutoPick {
public:
    // Unscaled seconds the popup is up before it chooses when someone may be
    // watching: long enough for its show animation, short enough that a run
    // barely waits.
    static constexpr float kWatchableDelay = 0.5f;

    [[nodiscard]] static bool enabled();
    static void enabled(bool value);

    // A headless run chooses at once: the popup freezes game time, so every
    // wait would push the round's end further past the frames asked for.
    [[nodiscard]] static float delay();
    static void delay(float unscaledSeconds);
};

}  // namespace GameTemplate::Scripts::LevelUp
