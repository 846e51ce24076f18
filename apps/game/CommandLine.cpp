#include "apps/game/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace App {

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
    std::string screenshot;
    cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG file");
    std::string scene;
    cli.add_option("--scene", scene, "Start in this scene instead of the game (e.g. PolygonGallery)");
    cli.add_flag("--verbose", options.verbose, "Show the modules' info lines too, not only warnings and errors");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    options.seeded = cli.count("--seed") > 0;
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!screenshot.empty()) options.screenshot = screenshot;
    if (!scene.empty()) options.scene = scene;
    return options;
}

}  // namespace App
