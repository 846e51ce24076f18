#include <cstdio>
#include <cstdlib>
#include <exception>

#include "apps/game/CommandLine.h"
#include "apps/game/GameApp.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    auto parsed = App::ParseCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    App::Options options = std::get<App::Options>(parsed);
    Engine::Log::SetConsoleLevel(options.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warning);

    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasDisplay = (display && *display) || (wayland && *wayland);
    if (!options.headless && !hasDisplay) {
        std::fprintf(stderr, "game: no display found; running headless with the autopilot\n");
        options.headless = true;
        options.autoplay = true;
    }
    try {
        return App::GameApp(options).Run();
    } catch (const std::exception& e) {
        // Bad designer data or a broken installation: say what and where.
        std::fprintf(stderr, "game: %s\n", e.what());
        return 1;
    }
}
