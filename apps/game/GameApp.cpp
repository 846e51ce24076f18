#include "apps/game/GameApp.h"

#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include <signal.h>  // sigaction

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <SDL.h>

#include "app/settings/PlayerSettings.h"
#include "apps/game/InputScript.h"
#include "apps/game/WindowKeys.h"
#include "apps/game/WindowPlacement.h"
#include "content/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/RunSummary.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Links.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/DataError.h"
#include "engine/storage/SettingsStore.h"

namespace App {
namespace {

constexpr const char* kAppName = "qgame";

// Set by a termination signal; the frame loop turns it into a quit.
volatile std::sig_atomic_t g_terminationRequested = 0;

extern "C" void RequestTermination(int) { g_terminationRequested = 1; }

// SIGTERM, SIGINT and SIGHUP end the run as a quit does (quit notifications,
// settings saved), at the end of the frame in progress.
void QuitOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = &RequestTermination;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}


// None when there is no home directory to put it in.
std::optional<std::filesystem::path> DataDir(const Options& options) {
    if (options.dataDir) return std::filesystem::path(*options.dataDir);
    try {
        return Engine::DefaultDataDir(kAppName);
    } catch (const Engine::DataError& e) {
        Engine::Log::Error(e.what());
        return std::nullopt;
    }
}

// A device's window has its screen's aspect; the desktop's is the default.
Engine::Render::WindowOptions WindowFor(const Engine::Platform::DeviceProfile& device,
                                        Engine::Platform::Orientation orientation) {
    Engine::Render::WindowOptions options;
    if (device.hasFixedScreen()) {
        const Engine::Platform::PixelSize size = device.ScreenSize(orientation);
        options.width = size.width;
        options.height = size.height;
    }
    return options;
}

std::unique_ptr<Engine::SettingsStore> OpenSettings(const std::optional<std::filesystem::path>& dataDir) {
    try {
        if (dataDir) return std::make_unique<Engine::SettingsStore>(*dataDir);
    } catch (const Engine::DataError& e) {
        Engine::Log::Error(e.what());
    }
    // No usable data dir: the game still runs, it just remembers nothing.
    return std::make_unique<Engine::SettingsStore>();
}

// A file in the data dir named after the local time, for F12 in a window.
std::filesystem::path ScreenshotPath(const std::optional<std::filesystem::path>& dataDir) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path dir = dataDir.value_or(std::filesystem::current_path());
    std::filesystem::path path = dir / fmt::format("screenshot-{}.png", stamp.data());
    for (int n = 2; std::filesystem::exists(path); ++n) path = dir / fmt::format("screenshot-{}-{}.png", stamp.data(), n);
    return path;
}

// The window as the player left it: where it was, fullscreen or not, and
// its size where that fits the device (a device's window keeps the device's
// aspect, which a turn may have changed since).
Engine::Render::WindowOptions RememberedWindow(const std::optional<WindowPlacement>& stored) {
    const Engine::Platform::DeviceProfile& device = Engine::Platform::CurrentDevice();
    Engine::Render::WindowOptions options = WindowFor(device, Engine::Platform::CurrentOrientation());
    if (!stored) return options;
    options.x = stored->window.x;
    options.y = stored->window.y;
    options.fullscreen = stored->fullscreen;
    constexpr float kAspectTolerance = 0.02f;
    const float aspect = static_cast<float>(options.width) / static_cast<float>(options.height);
    const float storedAspect = static_cast<float>(stored->window.width) / static_cast<float>(stored->window.height);
    if (!device.hasFixedScreen() || std::abs(storedAspect / aspect - 1.0f) < kAspectTolerance) {
        options.width = stored->window.width;
        options.height = stored->window.height;
    }
    return options;
}

// The window, unless the run is headless or no window can be opened.
std::unique_ptr<Engine::Render::SdlBackend> OpenWindow(const Options& options,
                                                       const std::optional<WindowPlacement>& stored) {
    if (options.headless) return nullptr;
    auto window = Engine::Render::SdlBackend::OpenWindow(RememberedWindow(stored));
    if (!window) std::fprintf(stderr, "game: the window could not be opened; running headless\n");
    return window;
}

// The stress run's figures, in milliseconds of work per frame.
void ReportFrames(const Engine::FrameProfiler::Report& report) {
    const auto milliseconds = [](double value) { return std::round(value * 1000.0) / 1000.0; };
    Engine::RunSummary::Set("measured_frames", static_cast<double>(report.frames));
    Engine::RunSummary::Set("frame_ms_mean", milliseconds(report.meanMs));
    Engine::RunSummary::Set("frame_ms_p99", milliseconds(report.p99Ms));
    for (std::size_t i = 0; i < Engine::kFramePhaseCount; ++i) {
        const auto phase = static_cast<Engine::FramePhase>(i);
        Engine::RunSummary::Set(fmt::format("phase_ms_{}", Engine::FramePhaseName(phase)),
                                milliseconds(report.phaseMeanMs[i]));
    }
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

// F9: the held device turns, and the window with it.
void TurnDevice(Engine::Render::SdlBackend& window) {
    const Engine::Platform::DeviceProfile& device = Engine::Platform::CurrentDevice();
    if (!device.hasFixedScreen()) return;
    Engine::Platform::TurnDevice();
    const Engine::Render::WindowOptions size = WindowFor(device, Engine::Platform::CurrentOrientation());
    window.ResizeWindow(size.width, size.height);
    Engine::Log::Info(fmt::format("device: {} held {}", device.name, Engine::Platform::NameOf(Engine::Platform::CurrentOrientation())));
}

}  // namespace

int GameApp::Run() {
    // First: the platform and the screen decide the window and the classes the scenes pick.
    Engine::Platform::UseDevice(Engine::Platform::FindDeviceProfile(m_options.device), m_options.orientation);
    const std::optional<std::filesystem::path> dataDir = DataDir(m_options);
    if (dataDir) std::fprintf(stderr, "game: settings and data in %s\n", dataDir->c_str());
    // Read first, so that a bad script stops the run before a window opens.
    std::optional<InputScript> script;
    if (m_options.inputScript) script = InputScript::Load(*m_options.inputScript);
    const std::unique_ptr<Engine::SettingsStore> settings = OpenSettings(dataDir);
    const Engine::SettingsStore::ScopedCurrent currentSettings(*settings);

    const std::optional<WindowPlacement> storedWindow = WindowPlacement::Stored(*settings);
    std::unique_ptr<Engine::Render::SdlBackend> window = OpenWindow(m_options, storedWindow);
    const bool windowed = window != nullptr;
    Engine::Render::SdlBackend* const windowBackend = window.get();
    std::optional<WindowKeys> windowKeys;
    if (windowed) windowKeys.emplace();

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
        Engine::Platform::UseUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    } else if (m_options.screenshot) {
        // Real frames without a display: the offscreen software renderer,
        // asked only for the frame it saves.
        auto offscreen = Engine::Render::SdlBackend::CreateOffscreen(Engine::Render::Screen::width(),
                                                                     Engine::Render::Screen::height());
        if (offscreen) offscreen->drawOnlyScreenshots(true);
        render.UseBackend(std::move(offscreen));
    }
    GameTemplate::Settings::PlayerSettings::ApplyAudio();
    GameTemplate::Settings::PlayerSettings::ShowDebugForThisRun(m_options.debug);
    Content::RegisterScenes(runtime.scenes());
    Content::ConfigureAutoplay(m_options.autoplay, !windowed, m_options.parked);
    Content::ConfigureStress(m_options.stress ? m_options.enemies : 0);
    if (m_options.scene) {
        if (!Content::StartInScene(runtime.scenes(), *m_options.scene)) {
            std::fprintf(stderr, "game: there is no scene named \"%s\"\n", m_options.scene->c_str());
            return 2;
        }
    } else {
        Content::StartFirstScene(runtime.scenes());
    }

    // A headless run is a whole number of virtual frames, counted rather than
    // compared as float seconds, which lose the last frame in long runs.
    const auto headlessFrames = static_cast<std::int64_t>(std::llround(m_options.seconds / runtime.clock().frameStep()));
    QuitOnTerminationSignals();
    // A stress run in a window ends after its seconds of wall-clock time.
    const auto running = [&] {
        if (g_terminationRequested != 0) runtime.RequestQuit();
        if (runtime.quitRequested()) return false;
        // A stress run in a window ends after its seconds of wall-clock time.
        if (windowed) return !m_options.stress || runtime.clock().unscaledTime() < m_options.seconds;
        const double roundsEnded = Engine::RunSummary::Get("rounds_won") + Engine::RunSummary::Get("rounds_lost");
        if (m_options.rounds > 0 && roundsEnded >= m_options.rounds) return false;
        return runtime.clock().frameCount() < headlessFrames;
    };
    while (running()) {
        // A headless screenshot shows the last frame of the run.
        if (m_options.screenshot && !windowed && runtime.clock().frameCount() == headlessFrames - 1) {
            render.Screenshot(*m_options.screenshot);
        }
        if (script && windowed) script->Step(runtime);
        runtime.Frame();
        if (windowed && runtime.System<Engine::Input::InputSystem>().GetKeyDown(Engine::Input::Key::Screenshot)) {
            // The backend logs where the file went once it is written.
            render.Screenshot(ScreenshotPath(dataDir).string());
        }
        if (windowKeys) {
            if (windowKeys->TakeTurn()) TurnDevice(*windowBackend);
            if (windowKeys->TakeFullscreenSwitch()) windowBackend->fullscreen(!windowBackend->fullscreen());
        }
    }
    if (windowed) WindowPlacement{windowBackend->windowedRect(), windowBackend->fullscreen()}.Store(*settings);
    runtime.NotifyApplicationQuit();
    // The game could not go on: the caller names the failure and its code.
    if (runtime.failure()) std::rethrow_exception(runtime.failure());
    if (m_options.stress) ReportFrames(runtime.profiler().report());
    if (!windowed || m_options.stress) PrintSummary(runtime);
    return 0;
}

}  // namespace App
