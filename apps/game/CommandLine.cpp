#include "apps/game/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include <fmt/format.h>

namespace App {
namespace {

std::string_view PlatformName(Engine::Platform::PlatformKind kind) {
    switch (kind) {
        case Engine::Platform::PlatformKind::Android: return "android";
        case Engine::Platform::PlatformKind::Ios: return "ios";
        case Engine::Platform::PlatformKind::Desktop: break;
    }
    return "desktop";
}

std::string Describe(const Engine::Platform::Insets& insets) {
    return fmt::format("left {} right {} bottom {} top {}", insets.left, insets.right, insets.bottom, insets.top);
}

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

}  // namespace

std::variant<Options, int> ParseCommandLine(int argc, char** argv) {
    Options options;
    CLI::App cli{"QGame: a portrait action game of short rounds"};
    cli.add_flag("--headless", options.headless, "Run without a window: null renderer, virtual clock");
    cli.add_option("--seconds", options.seconds, "Seconds of frames (unscaled time) a headless run lasts (default 60)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                double value = 0.0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                const bool valid = error == std::errc() && end == text.data() + text.size() && value > 0.0 && value <= 1e7;
                return valid ? std::string() : std::string("--seconds takes a number of seconds above 0");
            },
            "SECONDS"));
    cli.add_option("--seed", options.seed, "Seed of the random numbers");
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Directory of the settings store");
    cli.add_flag("--autoplay", options.autoplay, "Let the autopilot play in the window (headless runs always use it)");
    std::string bot;
    cli.add_option("--bot", bot,
                   "Who plays headless runs and --autoplay: autopilot (default), human (a person new to the game) "
                   "or idle (no input at all)")
        ->check(CLI::IsMember({"autopilot", "human", "idle"}));
    cli.add_flag("--park", options.parked, "The autopilot walks into a corner and stays there (a balance check)");
    cli.add_option("--rounds", options.rounds, "End a headless run once this many rounds have ended (default: no limit)")
        ->check(CLI::NonNegativeNumber);
    std::string screenshot;
    cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG file");
    cli.add_flag("--debug", options.debug,
                 "Show the debug read-outs (enemy counts, frame rate, time scale) from the start");
    std::string scene;
    cli.add_option("--scene", scene, "Start in this scene instead of the game (e.g. PolygonGallery)");
    CLI::Option* stress = cli.add_flag(
        "--stress", options.stress, "Hold a full arena (see --enemies) with every weapon on and report the frames' cost");
    cli.add_option("--enemies", options.enemies, "Live enemies a stress run holds (default 350)")
        ->check(CLI::Range(1, 100000))
        ->needs(stress);
    cli.add_option("--device", options.device,
                   "Show the game as this device: its screen, safe area and platform (\"list\" lists them)");
    std::string orientation;
    cli.add_option("--orientation", orientation, "Hold the device this way at the start: portrait or landscape")
        ->check(CLI::IsMember({"portrait", "landscape"}));
    cli.add_flag("--verbose", options.verbose, "Show the modules' info lines too, not only warnings and errors");
    std::string inputScript;
    cli.add_option("--input-script", inputScript,
                   "Test hook: play this script of key presses, waits and screenshots into the window");
    std::string record;
    CLI::Option* recordOption = cli.add_option("--record", record, "Record this run's replay into this file");
    CLI::Option* noRecord =
        cli.add_flag("--no-record", options.noRecord, "Record no replay (by default every run is kept in the data dir)")
            ->excludes(recordOption);
    std::string replay;
    CLI::Option* replayOption = cli.add_option(
        "--replay", replay, "Play this replay back: headless as fast as possible, else in a window at real speed");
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
