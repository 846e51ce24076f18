#pragma once
// Autoplay: whether a bot steers the player instead of the keyboard or the
// joystick, and which one. Set once at start-up (the --autoplay and --bot
// options), before the gameplay scene is built; read when its input handler
// starts. Main thread only.

#include <optional>
#include <string_view>

namespace GameTemplate::Gameplay::Input {

// Who plays a run without a person at the controls.
enum class Bot {
    // Flees every threat in reach at once and gathers pickups: the soak
    // tests' player, far better than a person (AutopilotInputSystem).
    Autopilot = 0,
    // Plays like a person new to the game, late and unsteady
    // (HumanLikeInputSystem): the balance's measure of a first minute.
    Human = 1,
    // Never steers: the floor of the balance.
    Idle = 2,
};

[[nodiscard]] std::string_view NameOf(Bot bot);
// None for a name that is no bot's.
[[nodiscard]] std::optional<Bot> ParseBot(std::string_view name);

class Autoplay {
public:
    [[nodiscard]] static bool enabled();
    static void enabled(bool value);
    // Which bot steers while autoplay is enabled (the autopilot by default).
    [[nodiscard]] static Bot bot();
    static void bot(Bot value);
    // The autopilot only walks into the arena's bottom-left corner and stays
    // there: a balance check that parking in a corner wins no round.
    [[nodiscard]] static bool parked();
    static void parked(bool value);
};

}  // namespace GameTemplate::Gameplay::Input
