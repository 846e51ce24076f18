// Drawing a crowded round of the real game: preparing the frame's draw list
// (every producer into the DrawList; the same frame again and again, and a
// frame after each frame of play) against the floor of appending as many
// plain quads, and SDL's software renderer drawing that list offscreen at
// two phone sizes against clearing the target alone, measured in the same
// run. With a display (DISPLAY set, e.g. under xvfb-run) the list is also
// drawn in a window, on whatever renderer SDL picks there.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

#include "content/GameScenes.h"
#include "engine/core/RunSummary.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/WorldRenderer.h"
#include "engine/storage/SettingsStore.h"

namespace BenchRender {

using Engine::Render::DrawList;
using Engine::Render::RenderSystem;
using Engine::Render::SdlBackend;

constexpr int kEnemies = 350;
constexpr int kWarmUpFrameLimit = 60 * 120;
constexpr std::array<Engine::Vector2, 2> kSizes{{{540.0f, 1170.0f}, {1080.0f, 2340.0f}}};

// Produces frames of a given size and presents nothing, so that the
// producers' work is all there is to time.
class PrepareOnly final : public Engine::Render::IRenderBackend {
public:
    [[nodiscard]] bool drawsFrames() const override { return true; }
    [[nodiscard]] bool wantsFrame() const override { return producing; }
    [[nodiscard]] Engine::Vector2 outputSize() const override { return size; }
    [[nodiscard]] float pixelDensity() const override { return 1.0f; }
    void Present(const DrawList&, Engine::Color) override {}
    bool RequestScreenshot(std::string) override { return false; }

    Engine::Vector2 size = kSizes[1];
    bool producing = false;
};

// The game played by the autopilot until the arena holds kEnemies live
// enemies; built once for the whole program.
class Crowd {
public:
    static Crowd& Get() {
        if (!Instance()) Instance().reset(new Crowd);
        return *Instance();
    }
    // Ends the game while every static it uses still lives: statics the
    // game first makes during the benchmarks' play, after the crowd was
    // built, would be destroyed before a static crowd.
    static void Release() { Instance().reset(); }

    // The draw list of the current frame at `size`.
    const DrawList& Prepare(Engine::Vector2 size) {
        m_backend->size = size;
        m_backend->producing = true;
        m_render->OnRender();
        m_backend->producing = false;
        return m_render->lastFrame();
    }

    // One frame of play, drawn by nobody.
    void Play() { m_runtime.Frame(); }

    [[nodiscard]] Engine::Color background() const {
        const Engine::Render::Camera* camera = Engine::Render::Camera::main();
        return camera ? camera->backgroundColor() : Engine::Color::black();
    }
    [[nodiscard]] Engine::Render::WorldRenderer& world() const { return m_render->world(); }
    [[nodiscard]] double liveEnemies() const { return Engine::RunSummary::Get("live_enemies"); }

private:
    static std::unique_ptr<Crowd>& Instance() {
        static std::unique_ptr<Crowd> crowd;
        return crowd;
    }

    Crowd() : m_currentSettings(m_settings), m_runtime(Engine::Runtime::Options{}) {
        m_render = &m_runtime.System<RenderSystem>();
        auto backend = std::make_unique<PrepareOnly>();
        m_backend = backend.get();
        m_render->UseBackend(std::move(backend));
        Content::ConfigureStress(kEnemies);
        Content::RegisterScenes(m_runtime.scenes());
        Content::ConfigureAutoplay(true, true);
        Content::StartFirstScene(m_runtime.scenes());
        for (int frame = 0; frame < kWarmUpFrameLimit && liveEnemies() < kEnemies; ++frame) m_runtime.Frame();
    }

    Engine::SettingsStore m_settings;
    Engine::SettingsStore::ScopedCurrent m_currentSettings;
    Engine::Runtime m_runtime;
    RenderSystem* m_render = nullptr;
    PrepareOnly* m_backend = nullptr;
};

void BM_AppendQuads(benchmark::State& state) {
    const DrawList& frame = Crowd::Get().Prepare(kSizes[1]);
    const std::size_t quads = frame.vertices().size() / 4;
    DrawList list;
    const std::array<Engine::Vector2, 4> corners{{{10, 10}, {30, 10}, {30, 30}, {10, 30}}};
    for (auto _ : state) {
        list.Clear();
        for (std::size_t i = 0; i < quads; ++i) {
            list.AddQuad(Engine::Render::kWhiteTexture, corners, {0, 0, 1, 1}, Engine::Color32{255, 255, 255, 255});
        }
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_AppendQuads)->Unit(benchmark::kMicrosecond);

void BM_PrepareCrowdFrame(benchmark::State& state) {
    Crowd& crowd = Crowd::Get();
    const DrawList* list = nullptr;
    for (auto _ : state) list = &crowd.Prepare(kSizes[1]);
    state.counters["enemies"] = crowd.liveEnemies();
    state.counters["commands"] = static_cast<double>(list->commands().size());
    state.counters["triangles"] = static_cast<double>(list->indices().size() / 3);
}
BENCHMARK(BM_PrepareCrowdFrame)->Unit(benchmark::kMicrosecond);

// The world's part of the frame alone (sprites, lines, particles, world
// text), without the interface.
void BM_PrepareCrowdWorld(benchmark::State& state) {
    Crowd& crowd = Crowd::Get();
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        crowd.world().Draw(list, kSizes[1]);
    }
    state.counters["triangles"] = static_cast<double>(list.indices().size() / 3);
}
BENCHMARK(BM_PrepareCrowdWorld)->Unit(benchmark::kMicrosecond);

// range(0): index into kSizes; range(1): 1 draws the crowd, 0 only clears.
void BM_SoftwareFrame(benchmark::State& state) {
    const Engine::Vector2 size = kSizes[static_cast<std::size_t>(state.range(0))];
    Crowd& crowd = Crowd::Get();
    const DrawList& frame = crowd.Prepare(size);
    const DrawList empty;
    const DrawList& list = state.range(1) != 0 ? frame : empty;
    const auto backend = SdlBackend::CreateOffscreen(static_cast<int>(size.x), static_cast<int>(size.y));
    for (auto _ : state) backend->Present(list, crowd.background());
    state.SetLabel(state.range(1) != 0 ? "crowd" : "clear only");
}
BENCHMARK(BM_SoftwareFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// range(0): 1 draws the crowd, 0 only clears.
void BM_WindowFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    static const std::unique_ptr<SdlBackend> window = SdlBackend::OpenWindow({.title = "bench", .vsync = false});
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    Crowd& crowd = Crowd::Get();
    const DrawList& frame = crowd.Prepare(window->outputSize());
    const DrawList empty;
    const DrawList& list = state.range(0) != 0 ? frame : empty;
    for (auto _ : state) window->Present(list, crowd.background());
    state.SetLabel(state.range(0) != 0 ? "crowd" : "clear only");
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// BM_PrepareCrowdFrame after a frame of play each time (not timed), so
// that what the frame shows has moved on: bars and enemies moved, some
// died, some came. Last, as it changes the crowd the others measure.
void BM_PrepareCrowdFrameAfterPlay(benchmark::State& state) {
    Crowd& crowd = Crowd::Get();
    for (auto _ : state) {
        state.PauseTiming();
        crowd.Play();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&crowd.Prepare(kSizes[1]));
    }
    state.counters["enemies"] = crowd.liveEnemies();
}
// A fixed number of frames, so that every run plays the same stretch.
BENCHMARK(BM_PrepareCrowdFrameAfterPlay)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace BenchRender

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchRender::Crowd::Release();
    return 0;
}
