#include "apps/game/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <stdexcept>

#include <fmt/format.h>

namespace App {
namespace {

// A headless run of more frames would not end in a day.
constexpr double kMostSeconds = 1e7;
constexpr double kMostRounds = 1'000'000;
constexpr double kMostEnemies = 100'000;

std::string_view PlatformName(Engine::Platform::PlatformKind kind) {
    switch (kind) {
        case Engine::Platform::PlatformKind::Android: return "android";
        case Engine::Platform::PlatformKind::Ios: return "ios";
        // Desktop leaves the switch so that the final return also covers a value outside the
        // enumerators.
        case Engine::Platform::PlatformKind::Desktop: break;
    }
    return "desktop";
}

std::string Describe(const Engine::Platform::Insets& insets) {
    return fmt::format("left {} right {} bottom {} top {}", insets.left, insets.right, insets.bottom, insets.top);
}

// Prints a line per device profile to stdout, plus a second line of insets for those with a fixed
// screen. Names are padded to 20 columns, so a 7-letter name gets 13 spaces; the second line pads
// an empty string to the same width to align with the descriptions.
void PrintDevices() {
    for (const Engine::Platform::DeviceProfile& profile : Engine::Platform::DeviceProfiles()) {
        std::string platform(PlatformName(profile.platform.kind));
        if (!profile.platform.osVersion.empty()) platform += " " + profile.platform.osVersion;
        std::string line = fmt::format("{:<20}{} ({})", profile.name, profile.description, platform);
        if (profile.hasFixedScreen()) {
            line += fmt::format("\n{:<20}unsafe pixels portrait: {}; landscape: {}", "",
                                Describe(profile.portrait), Describe(profile.landscape));
        }
        std::printf("%s\n", line.c_str());
    }
}

// A number option's check: the message states every bound, with numbers
// printed short, and what was given. `aboveLow`: the low bound itself is
// not allowed. `what`: "a number of seconds", "a whole number of rounds".
CLI::Validator NumberIn(std::string what, double low, double high, bool whole, bool aboveLow = false) {
    const std::string rule = fmt::format("{} {} {} {} {}", what, aboveLow ? "above" : "from", low,
                                         aboveLow ? "and at most" : "to", high);
    return CLI::Validator(
        [=](const std::string& text) {
            double value = 0.0;
            const char* end = text.data() + text.size();
            bool valid = false;
            if (whole) {
                long long integer = 0;
                const auto [stop, error] = std::from_chars(text.data(), end, integer);
                valid = error == std::errc() && stop == end;
                value = static_cast<double>(integer);
            } else {
                const auto [stop, error] = std::from_chars(text.data(), end, value);
                valid = error == std::errc() && stop == end;
            }
            valid = valid && (aboveLow ? value > low : value >= low) && value <= high;
            return valid ? std::string() : fmt::format("expects {} (found: \"{}\")", rule, text);
        },
        rule);
}

CLI::Validator NotEmpty(std::string what) {
    return CLI::Validator(
        [=](const std::string& text) { return text.empty() ? fmt::format("expects {}, not an empty text", what) : std::string(); },
        what);
}

}  // namespace

std::variant<Options, int> ParseCommandLine(int argc, char** argv) {
    Options options;
    CLI::App cli{"QGame: a portrait action game of short rounds"};
    cli.add_flag("--headless", options.headless, "Run without a window: null renderer, virtual clock");
    cli.add_option("--seconds", options.seconds, "Seconds of frames (unscaled time) a headless run lasts (default 60)")
        ->check(NumberIn("a number of seconds", 0, kMostSeconds, false, true));
    cli.add_option("--seed", options.seed, "Seed of the random numbers")
        ->check(NumberIn("a whole number", 0, std::numeric_limits<std::uint32_t>::max(), true));
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Directory of the settings store")->check(NotEmpty("a directory"));
    cli.add_flag("--autoplay", options.autoplay, "Let the autopilot play in the window (headless runs always use it)");
    std::string bot;
    cli.add_option("--bot", bot,
                   "Who plays headless runs and --autoplay: autopilot (default), human (a person new to the game) "
                   "or idle (no input at all)")
        ->check(CLI::IsMember({"autopilot", "human", "idle"}));
    cli.add_flag("--park", options.parked, "The autopilot walks into a corner and stays there (a balance check)");
    cli.add_option("--rounds", options.rounds, "End a headless run once this many rounds have ended (default: no limit)")
        ->check(NumberIn("a whole number of rounds", 0, kMostRounds, true));
    std::string screenshot;
    cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG file")->check(NotEmpty("a file"));
    cli.add_flag("--debug", options.debug,
                 "Show the debug read-outs (enemy counts, frame rate, time scale) from the start");
    std::string scene;
    cli.add_option("--scene", scene, "Start in this scene instead of the game (e.g. PolygonGallery)")
        ->check(NotEmpty("a scene's name"));
    CLI::Option* stress = cli.add_flag(
        "--stress", options.stress, "Hold a full arena (see --enemies) with every weapon on and report the frames' cost");
    cli.add_option("--enemies", options.enemies, "Live enemies a stress run holds (default 350)")
        ->check(NumberIn("a whole number of live enemies", 1, kMostEnemies, true))
        ->needs(stress);
    cli.add_option("--device", options.device,
                   "Show the game as this device: its screen, safe area and platform (\"list\" lists them)");
    std::string orientation;
    cli.add_option("--orientation", orientation, "Hold the device this way at the start: portrait or landscape")
        ->check(CLI::IsMember({"portrait", "landscape"}));
    cli.add_flag("--verbose", options.verbose, "Show the modules' info lines too, not only warnings and errors");
    std::string inputScript;
    cli.add_option("--input-script", inputScript,
                   "Test hook: play this script of key presses, waits and screenshots into the window")
        ->check(NotEmpty("a file"));
    std::string record;
    CLI::Option* recordOption =
        cli.add_option("--record", record, "Record this run's replay into this file")->check(NotEmpty("a file"));
    CLI::Option* noRecord =
        cli.add_flag("--no-record", options.noRecord, "Record no replay (by default every run is kept in the data dir)")
            ->excludes(recordOption);
    std::string replay;
    CLI::Option* replayOption = cli.add_option(
        "--replay", replay, "Play this replay back: headless as fast as possible, else in a window at real speed")
        ->check(NotEmpty("a file"));
    for (const char* shaping : {"--seed", "--seconds", "--autoplay", "--bot", "--park", "--rounds", "--screenshot", "--debug",
                                "--scene", "--stress", "--enemies", "--device", "--orientation", "--input-script"}) {
        replayOption->excludes(shaping);
    }
    replayOption->excludes(recordOption)->excludes(noRecord);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (options.device == "list") {
        PrintDevices();
        return 0;
    }
    try {
        static_cast<void>(Engine::Platform::FindDeviceProfile(options.device));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "game: %s\n", e.what());
        return 2;
    }
    if (!bot.empty()) {
        options.bot = *GameTemplate::Gameplay::Input::ParseBot(bot);
        options.autoplay = true;
    }
    if (options.parked && options.bot != GameTemplate::Gameplay::Input::Bot::Autopilot) {
        std::fprintf(stderr, "game: --park is the autopilot's; it cannot go with --bot %s\n", bot.c_str());
        return 2;
    }
    if (!orientation.empty()) options.orientation = *Engine::Platform::ParseOrientation(orientation);
    options.seeded = cli.count("--seed") > 0;
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!screenshot.empty()) options.screenshot = screenshot;
    if (!scene.empty()) options.scene = scene;
    if (!inputScript.empty()) options.inputScript = inputScript;
    if (!record.empty()) options.record = record;
    if (!replay.empty()) options.replay = replay;
    return options;
}

}  // namespace App
