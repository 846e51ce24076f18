#include <cstdio>
#include <cstdlib>
#include <exception>

#include "apps/game/CommandLine.h"
#include "apps/game/GameApp.h"
#include "engine/core/Log.h"
#include "engine/storage/DataError.h"
#include "replay/ReplayError.h"

namespace {

// Designer data that is malformed or out of range, or a replay that
// cannot be played.
constexpr int kExitBadData = 3;

}  // namespace

int main(int argc, char** argv) {
    auto parsed = App::ParseCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    App::Options options = std::get<App::Options>(parsed);
    Engine::Log::SetConsoleLevel(options.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warning);

    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasDisplay = (display && *display) || (wayland && *wayland);
    if (!options.headless && !hasDisplay) {
        std::fprintf(stderr, options.replay ? "game: no display found; playing the replay headless\n"
                                            : "game: no display found; running headless with the autopilot\n");
        options.headless = true;
        options.autoplay = true;
    }
    try {
        return App::GameApp(options).Run();
    } catch (const Engine::DataError& e) {
        // Bad designer data: the message names the file and the member.
        std::fprintf(stderr, "game: %s\n", e.what());
        return kExitBadData;
    } catch (const Replay::ReplayError& e) {
        // The message names the replay and what is wrong with it.
        std::fprintf(stderr, "game: %s\n", e.what());
        return kExitBadData;
    } catch (const std::exception& e) {
        // A broken installation: say what and where.
        std::fprintf(stderr, "game: %s\n", e.what());
        return 1;
    }
}
