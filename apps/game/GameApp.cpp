#include "apps/game/GameApp.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "content/GameScenes.h"
#include "engine/core/Runtime.h"

namespace App {

int GameApp::Run() {
    if (!m_options.headless) {
        std::fprintf(stderr, "game: the window is not available in this build yet; running headless\n");
    }
    return RunHeadless();
}

int GameApp::RunHeadless() {
    Engine::Runtime::Options engineOptions;
    engineOptions.clockMode = Engine::Clock::Mode::Virtual;
    engineOptions.seed = m_options.seed;
    Engine::Runtime runtime(engineOptions);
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
