#pragma once
// The executable's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/DeviceProfile.h"
#include "game/player/Autoplay.h"

namespace App {

struct Options {
    bool headless = false;
    double seconds = 60.0;
    std::uint32_t seed = 5489u;
    bool seeded = false;
    std::optional<std::string> dataDir;
    bool autoplay = false;
    // Who plays when nobody does: headless runs and --autoplay. Naming one
    // in a window lets it play there too.
    GameTemplate::Gameplay::Input::Bot bot = GameTemplate::Gameplay::Input::Bot::Autopilot;
    // The autopilot parks in a corner instead of playing.
    bool parked = false;
    // A headless run ends once this many rounds have ended (0: no limit).
    int rounds = 0;
    std::optional<std::string> screenshot;
    std::optional<std::string> scene;
    bool stress = false;
    int enemies = 350;
    // The device the run shows itself as (see --device list).
    std::string device = "desktop";
    Engine::Platform::Orientation orientation = Engine::Platform::Orientation::Portrait;
    // Info lines on the console too, not only warnings and errors.
    bool verbose = false;
    // A test hook: keys, waits and screenshots played into a windowed run.
    std::optional<std::string> inputScript;
    // Shows the HUD's debug read-outs for this run.
    bool debug = false;
    // Where this run's replay goes; by default a new file in the data
    // dir's replays/ (see Replay::ReplayLibrary), unless noRecord.
    std::optional<std::string> record;
    bool noRecord = false;
    // Plays this replay instead of a new run; the replay decides how the
    // run starts, so the options that shape a run cannot go with it.
    std::optional<std::string> replay;
};

// Either the options or the exit code to leave with at once (0 after
// --help or --device list, 2 after bad arguments; the message has been
// printed).
[[nodiscard]] std::variant<Options, int> ParseCommandLine(int argc, char** argv);

}  // namespace App
