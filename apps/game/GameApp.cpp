#include "apps/game/GameApp.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "content/DesignerData.h"
#include "content/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/RunSummary.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/DataError.h"
#include "engine/storage/SettingsStore.h"

namespace App {
namespace {

constexpr const char* kAppName = "qgame";

std::unique_ptr<Engine::SettingsStore> OpenSettings(const Options& options) {
    try {
        const std::filesystem::path dir = options.dataDir ? std::filesystem::path(*options.dataDir) : Engine::DefaultDataDir(kAppName);
        std::fprintf(stderr, "game: settings and data in %s\n", dir.c_str());
        return std::make_unique<Engine::SettingsStore>(dir);
    } catch (const Engine::DataError& e) {
        // No home directory: the game still runs, it just remembers nothing.
        Engine::Log::Error(e.what());
        return std::make_unique<Engine::SettingsStore>();
    }
}

// The window, unless the run is headless or no window can be opened.
std::unique_ptr<Engine::Render::SdlBackend> OpenWindow(const Options& options) {
    if (options.headless) return nullptr;
    auto window = Engine::Render::SdlBackend::OpenWindow();
    if (!window) std::fprintf(stderr, "game: the window could not be opened; running headless\n");
    return window;
}

void PrintSummary(Engine::Runtime& runtime) {
    nlohmann::ordered_json summary;
    summary["seconds"] = runtime.clock().unscaledTime();
    summary["frames"] = runtime.clock().frameCount();
    summary["scene"] = runtime.scenes().activeScene().name();
    for (const auto& [name, value] : Engine::RunSummary::Entries()) {
        // Counters are whole numbers; print them as such.
        if (value == static_cast<double>(static_cast<long long>(value))) {
            summary[name] = static_cast<long long>(value);
        } else {
            summary[name] = value;
        }
    }
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
}

}  // namespace

int GameApp::Run() {
    const std::unique_ptr<Engine::SettingsStore> settings = OpenSettings(m_options);
    const Engine::SettingsStore::ScopedCurrent currentSettings(*settings);

    std::unique_ptr<Engine::Render::SdlBackend> window = OpenWindow(m_options);
    const bool windowed = window != nullptr;

    Engine::Runtime::Options engineOptions;
    engineOptions.clockMode = windowed ? Engine::Clock::Mode::Real : Engine::Clock::Mode::Virtual;
    engineOptions.seed = m_options.seed;
    Engine::Runtime runtime(engineOptions);
    runtime.AddQuitHandler([&settings] { settings->Save(); });

    auto& render = runtime.System<Engine::Render::RenderSystem>();
    // A headless run never touches the sound device.
    if (!windowed) runtime.System<Engine::Audio::AudioSystem>().Disable();
    if (windowed) {
        render.UseBackend(std::move(window));
        runtime.System<Engine::Input::InputSystem>().UseSource(Engine::Input::SdlInput::Create());
    } else if (m_options.screenshot) {
        // Real frames without a display: the offscreen software renderer.
        render.UseBackend(Engine::Render::SdlBackend::CreateOffscreen(Engine::Render::Screen::kHeadless.width,
                                                                       Engine::Render::Screen::kHeadless.height));
    }
    Content::RegisterScenes(runtime.scenes());
    Content::CheckDesignerData();
    Content::ConfigureAutoplay(m_options.autoplay, !windowed);
    if (m_options.scene) {
        if (runtime.scenes().BuildIndexOf(*m_options.scene) < 0) {
            std::fprintf(stderr, "game: there is no scene named \"%s\"\n", m_options.scene->c_str());
            return 2;
        }
        runtime.scenes().LoadScene(*m_options.scene);
    } else {
        Content::StartFirstScene(runtime.scenes());
    }

    // A headless run is a whole number of virtual frames, counted rather than
    // compared as float seconds, which lose the last frame in long runs.
    const auto headlessFrames = static_cast<std::int64_t>(std::llround(m_options.seconds / runtime.clock().frameStep()));
    const auto running = [&] {
        if (runtime.quitRequested()) return false;
        return windowed || runtime.clock().frameCount() < headlessFrames;
    };
    while (running()) {
        // A headless screenshot shows the last frame of the run.
        if (m_options.screenshot && !windowed && runtime.clock().frameCount() == headlessFrames - 1) {
            render.Screenshot(*m_options.screenshot);
        }
        runtime.Frame();
    }
    runtime.NotifyApplicationQuit();
    if (!windowed) PrintSummary(runtime);
    return 0;
}

}  // namespace App
