#include "apps/game/GameApp.h"

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include <signal.h>  // sigaction

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <SDL.h>

#include "app/settings/PlayerSettings.h"
#include "app/ui/popups/PausePopup.h"
#include "apps/game/InputScript.h"
#include "apps/game/PlaybackWindow.h"
#include "apps/game/Replays.h"
#include "apps/game/WindowKeys.h"
#include "apps/game/WindowPlacement.h"
#include "apps/game/WindowSeam.h"
#include "content/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/RunSummary.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Device.h"
#include "engine/platform/Links.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/DataError.h"
#include "engine/storage/SettingsStore.h"
#include "replay/GameProbe.h"
#include "replay/PlayValues.h"
#include "replay/ReplayError.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

namespace App {
namespace {

constexpr const char* kAppName = "qgame";
// A replay that plays differently from its recording.
constexpr int kExitDiverged = 4;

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

std::unique_ptr<Engine::SettingsStore> OpenSettings(const std::optional<std::filesystem::path>& dataDir) {
    try {
        if (dataDir) return std::make_unique<Engine::SettingsStore>(*dataDir);
    } catch (const Engine::DataError& e) {
        Engine::Log::Error(e.what());
    }
    // No usable data dir: the game still runs, it just remembers nothing.
    return std::make_unique<Engine::SettingsStore>();
}

// The window as the player left it: where it was, fullscreen or not, and
// its size where that fits the device (a device's window keeps the device's
// aspect, which a turn may have changed since).
Engine::Render::WindowOptions RememberedWindow(const std::optional<WindowPlacement>& stored) {
    const Engine::Platform::DeviceProfile& device = Engine::Platform::CurrentDevice();
    Engine::Render::WindowOptions options = CurrentWindowOptions();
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

// The recording of a live run, or none when it is not wanted or cannot be
// made; an explicit --record that cannot be written is an error.
std::unique_ptr<Replay::ReplayRecorder> StartRecording(const Options& options,
                                                       const std::optional<std::filesystem::path>& dataDir,
                                                       const Replay::RunHeader& header, Replay::IStateProbe& probe) {
    const std::optional<std::filesystem::path> path = RecordingPath(options, dataDir);
    if (!path) return nullptr;
    try {
        return std::make_unique<Replay::ReplayRecorder>(std::make_unique<Replay::ReplayWriter>(*path, header), probe);
    } catch (const Replay::ReplayError& e) {
        if (options.record) throw std::runtime_error(e.what());
        Engine::Log::Error(e.what());
        return nullptr;
    }
}

}  // namespace

int GameApp::Run() {
    // A replay decides how the run starts; the viewer's data is neither
    // read nor written while it plays.
    std::optional<Replay::ReplayFile> replay;
    if (m_options.replay) {
        replay.emplace(OpenReplay(*m_options.replay));
        TakeRunShape(replay->header(), m_options);
    }
    const Replay::RunHeader* const recorded = replay ? &replay->header() : nullptr;

    // First: the platform and the screen decide the window and the classes the scenes pick.
    Engine::Platform::UseDevice(Engine::Platform::FindDeviceProfile(m_options.device), m_options.orientation);
    const std::optional<std::filesystem::path> dataDir = recorded ? std::nullopt : DataDir(m_options);
    if (dataDir) std::fprintf(stderr, "game: settings and data in %s\n", dataDir->c_str());
    // Read first, so that a bad script stops the run before a window opens.
    std::optional<InputScript> script;
    if (m_options.inputScript) script = InputScript::Load(*m_options.inputScript);
    const std::unique_ptr<Engine::SettingsStore> settings = OpenSettings(dataDir);
    // The values the run starts with, before anything reads or writes them.
    const std::vector<Replay::StoredValue> playValues = Replay::TakePlayValues(*settings);
    if (recorded) Replay::RestorePlayValues(recorded->stored, *settings);
    const Engine::SettingsStore::ScopedCurrent currentSettings(*settings);

    // A playback has no stored window: it opens the recorded device's.
    const std::optional<WindowPlacement> storedWindow = WindowPlacement::Stored(*settings);
    std::unique_ptr<Engine::Render::SdlBackend> window = OpenWindow(m_options, storedWindow);
    const bool windowed = window != nullptr;
    Engine::Render::SdlBackend* const windowBackend = window.get();
    // Whether the simulation is a window's run: this one, or the recorded one.
    const bool windowRun = recorded ? recorded->windowed : windowed;
    const bool live = recorded == nullptr;

    Engine::Runtime::Options engineOptions;
    // A replay is given each frame's length, so its clock never reads the wall.
    engineOptions.clockMode = live && windowed ? Engine::Clock::Mode::Real : Engine::Clock::Mode::Virtual;
    engineOptions.seed = m_options.seed;
    if (recorded) engineOptions.frameStep = recorded->frameStep;
    Engine::Runtime runtime(engineOptions);
    runtime.AddQuitHandler([&settings] { settings->Save(); });
    Engine::FrameSeam& seam = runtime.seam();

    auto& render = runtime.System<Engine::Render::RenderSystem>();
    // A headless run never touches the sound device.
    if (!windowed) runtime.System<Engine::Audio::AudioSystem>().Disable();
    std::optional<WindowKeys> windowKeys;
    ReplayedScreen* replayedScreen = nullptr;
    if (!live) {
        auto screen = std::make_unique<ReplayedScreen>(seam, recorded->screen, std::move(window));
        replayedScreen = screen.get();
        render.UseBackend(std::move(screen));
        // The recorded input's channel, whoever made the input (a window, a bot).
        runtime.System<Engine::Input::InputSystem>();
    } else if (windowed) {
        render.UseBackend(std::move(window));
        runtime.System<Engine::Input::InputSystem>().UseSource(Engine::Input::SdlInput::Create());
        windowKeys.emplace();
    } else if (m_options.screenshot) {
        // Real frames without a display: the offscreen software renderer,
        // asked only for the frame it saves.
        auto offscreen = Engine::Render::SdlBackend::CreateOffscreen(Engine::Render::Screen::width(),
                                                                     Engine::Render::Screen::height());
        if (offscreen) offscreen->drawOnlyScreenshots(true);
        render.UseBackend(std::move(offscreen));
    }
    if (windowed) Engine::Platform::UseUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    std::optional<DeviceTurns> turns;
    if (!live || windowed) turns.emplace(seam, windowKeys ? &*windowKeys : nullptr, windowBackend);
    // Whatever draws frames decides the screen the simulation reads.
    std::optional<ScreenWatch> screenWatch;
    if (live && render.backend().drawsFrames()) screenWatch.emplace(seam, render.backend());

    Replay::GameProbe probe;
    std::unique_ptr<Replay::ReplayPlayer> player;
    std::unique_ptr<Replay::ReplayRecorder> recorder;
    std::optional<PlaybackWindow> playbackWindow;
    if (live) {
        const Replay::RunHeader header =
            HeaderOf(m_options, windowed, runtime.clock().frameStep(), playValues,
                     screenWatch ? std::optional(ScreenWatch::OutputOf(render.backend())) : std::nullopt);
        recorder = StartRecording(m_options, dataDir, header, probe);
        seam.observer(recorder.get());
    } else {
        player = std::make_unique<Replay::ReplayPlayer>(*replay, probe);
        seam.feed(player.get());
        seam.observer(player.get());
        if (windowed) playbackWindow.emplace(runtime, *replayedScreen);
    }

    GameTemplate::Settings::PlayerSettings::ApplyAudio();
    GameTemplate::Settings::PlayerSettings::ShowDebugForThisRun(m_options.debug);
    Content::RegisterScenes(runtime.scenes());
    Content::ConfigureAutoplay(m_options.autoplay, !windowRun, m_options.bot, m_options.parked);
    Content::ConfigureStress(m_options.stress ? m_options.enemies : 0);
    if (m_options.scene) {
        if (!Content::StartInScene(runtime.scenes(), *m_options.scene)) {
            std::fprintf(stderr, "game: there is no scene named \"%s\"\n", m_options.scene->c_str());
            return 2;
        }
    } else {
        Content::StartFirstScene(runtime.scenes());
    }

    if (live) GameTemplate::UI::Popups::PausePopup::saveReplayAction([&] { SaveReplay(recorder.get(), dataDir); });

    // A headless run is a whole number of virtual frames, counted rather than
    // compared as float seconds, which lose the last frame in long runs.
    const auto headlessFrames = static_cast<std::int64_t>(std::llround(m_options.seconds / runtime.clock().frameStep()));
    QuitOnTerminationSignals();
    const auto running = [&] {
        if (g_terminationRequested != 0) runtime.RequestQuit();
        if (runtime.quitRequested()) return false;
        if (player) return !player->finished() && !(playbackWindow && playbackWindow->ended());
        // A stress run in a window ends after its seconds of wall-clock time.
        if (windowed) return !m_options.stress || runtime.clock().unscaledTime() < m_options.seconds;
        const double roundsEnded = Engine::RunSummary::Get("rounds_won") + Engine::RunSummary::Get("rounds_lost");
        if (m_options.rounds > 0 && roundsEnded >= m_options.rounds) return false;
        return runtime.clock().frameCount() < headlessFrames;
    };
    while (running()) {
        if (playbackWindow && !playbackWindow->FrameDue()) continue;
        // A headless screenshot shows the last frame of the run.
        if (m_options.screenshot && !windowed && runtime.clock().frameCount() == headlessFrames - 1) {
            render.Screenshot(*m_options.screenshot);
        }
        if (script && windowed) script->Step(runtime);
        runtime.Frame();
        if (playbackWindow) playbackWindow->Progress(player->framesPlayed(), player->frameCount());
        if (!live || !windowed) continue;
        if (runtime.System<Engine::Input::InputSystem>().GetKeyDown(Engine::Input::Key::Screenshot)) {
            // The backend logs where the file went once it is written.
            render.Screenshot(Engine::UnusedPath(dataDir.value_or(std::filesystem::current_path()),
                                                 "screenshot-" + LocalStamp(), ".png")
                                  .string());
        }
        if (windowKeys->TakeReplaySave()) SaveReplay(recorder.get(), dataDir);
        if (windowKeys->TakeFullscreenSwitch()) windowBackend->fullscreen(!windowBackend->fullscreen());
    }
    // Before the quit, which saves the settings.
    if (live && windowed) WindowPlacement{windowBackend->windowedRect(), windowBackend->fullscreen()}.Store(*settings);
    runtime.NotifyApplicationQuit();
    GameTemplate::UI::Popups::PausePopup::saveReplayAction(nullptr);
    seam.observer(nullptr);
    seam.feed(nullptr);
    if (recorder) recorder->writer().Flush();
    // The game could not go on: the caller names the failure and its code.
    if (runtime.failure()) std::rethrow_exception(runtime.failure());
    if (player && player->divergence()) {
        std::fprintf(stderr, "game: %s\n", player->divergence()->c_str());
        return kExitDiverged;
    }
    if (m_options.stress) ReportFrames(runtime.profiler().report());
    PrintSummary(runtime);
    return 0;
}

}  // namespace App
