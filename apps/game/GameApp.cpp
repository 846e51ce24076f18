#include "apps/game/GameApp.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "content/GameScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/DataError.h"
#include "engine/storage/SettingsStore.h"

namespace App {

int GameApp::Run() {
    if (!m_options.headless) {
        std::fprintf(stderr, "game: the window is not available in this build yet; running headless\n");
    }
    return RunHeadless();
}

namespace {

constexpr const char* kAppName = "qgame";

std::unique_ptr<Engine::SettingsStore> OpenSettings(const Options& options) {
    try {
        const std::filesystem::path dir = options.dataDir ? std::filesystem::path(*options.dataDir) : Engine::DefaultDataDir(kAppName);
        return std::make_unique<Engine::SettingsStore>(dir);
    } catch (const Engine::DataError& e) {
        // No home directory: the game still runs, it just remembers nothing.
        Engine::Log::Error(e.what());
        return std::make_unique<Engine::SettingsStore>();
    }
}

}  // namespace

int GameApp::RunHeadless() {
    const std::unique_ptr<Engine::SettingsStore> settings = OpenSettings(m_options);
    const Engine::SettingsStore::ScopedCurrent currentSettings(*settings);

    Engine::Runtime::Options engineOptions;
    engineOptions.clockMode = Engine::Clock::Mode::Virtual;
    engineOptions.seed = m_options.seed;
    Engine::Runtime runtime(engineOptions);
    runtime.AddQuitHandler([&settings] { settings->Save(); });
    Content::RegisterScenes(runtime.scenes());
    Content::StartFirstScene(runtime.scenes());

    while (runtime.clock().unscaledTime() < m_options.seconds - 1e-6 && !runtime.quitRequested()) runtime.Frame();
    runtime.NotifyApplicationQuit();

    nlohmann::ordered_json summary;
    summary["seconds"] = runtime.clock().unscaledTime();
    summary["frames"] = runtime.clock().frameCount();
    summary["scene"] = runtime.scenes().activeScene().name();
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace App
