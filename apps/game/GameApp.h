#pragma once
// GameApp: sets up the engine for one run of the game, windowed or
// headless, runs it and tears it down.

#include "apps/game/CommandLine.h"

namespace App {

class GameApp {
public:
    explicit GameApp(Options options) : m_options(std::move(options)) {}
    // The process exit code.
    int Run();

private:
    Options m_options;
};

}  // namespace App
