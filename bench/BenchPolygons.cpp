// The polygon graphic's mesh fill: take the mesh from the cache and copy it
// into the interface toolkit's vertex builder, on a cache hit and on a miss.
// Baseline: Dear ImGui tessellating the same rounded rectangle, filled and
// stroked with anti-aliasing. Compare the miss per output vertex.

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <optional>
#include <vector>

#include "engine/ui/VertexHelper.h"
#include "polygons/MeshCache.h"

namespace {

using namespace QModules::ProceduralPolygons;
using Engine::Color;
using Engine::Vector2;

constexpr Vector2 kSize{200, 100};
constexpr float kRounding = 20;
constexpr float kStrokeWidth = 3;

struct BenchOwner final : IMeshOwner {};

// A rounded rectangle with the default body and stroke and a soft shadow.
struct Look {
    BodySettings body = BodySettings::DefaultValues();
    StrokeSettings stroke = StrokeSettings::DefaultValues();
    ShadowSettings shadow =
        ShadowSettings::Custom(5, 5, 315, {0, 0, 0, 0.5f}, LineWidth::Custom(1, OutlinePosition::Outside));
    VerticesSettings vertices = VerticesSettings::DefaultValues();
    std::vector<ShapeGenerator::Corner> corners;

    Look() {
        for (const Vector2 anchor : {Vector2{0, 0}, {0, 1}, {1, 1}, {1, 0}})
            corners.push_back(ShapeGenerator::Corner::Create({0, 0}, anchor, kRounding, false, Color::white()));
    }
    [[nodiscard]] MeshGenerator::Key KeyFor(Vector2 size) const {
        return {body, stroke, shadow, vertices, corners, size};
    }
};

// One fill as the graphic does it: refill its scratch key in place, claim
// the mesh (moving the claim from the held key), hold the new key by
// swapping it with the scratch one, then hand a copy to the vertex builder.
struct HeldKeys {
    std::optional<MeshGenerator::Key> held;
    std::optional<MeshGenerator::Key> next;
};

void Fill(MeshCache& cache, const IMeshOwner& owner, const Look& look, Vector2 size, HeldKeys& keys,
          Engine::UI::VertexHelper& out) {
    if (keys.next) {
        keys.next->Assign(look.body, look.stroke, look.shadow, look.vertices, look.corners, size);
    } else {
        keys.next.emplace(look.KeyFor(size));
    }
    const auto mesh = cache.AddMesh(owner, keys.held, *keys.next);
    keys.held.swap(keys.next);
    out.Clear();
    out.AddMesh(mesh->vertices(), mesh->indices());
}

// The cache will read the engine's frame clock, a value stored once per frame,
// rather than asking the system clock on every request.
struct FrameClock {
    float now = 0.0f;
    [[nodiscard]] MeshCache::TimeSource Source() {
        return [this] { return now; };
    }
    void Tick() { now += 1.0f / 60.0f; }
};

void ReportCounts(benchmark::State& state, std::size_t vertices, std::size_t indices) {
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["indices"] = static_cast<double>(indices);
    state.counters["vertex_rate"] =
        benchmark::Counter(static_cast<double>(vertices), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PolygonFill_Hit(benchmark::State& state) {
    FrameClock clock;
    MeshCache cache(clock.Source());
    const Look look;
    BenchOwner owner;
    HeldKeys keys;
    Engine::UI::VertexHelper buffer;
    Fill(cache, owner, look, kSize, keys, buffer);
    for (auto _ : state) {
        clock.Tick();
        Fill(cache, owner, look, kSize, keys, buffer);
        benchmark::DoNotOptimize(buffer.vertices().data());
        benchmark::DoNotOptimize(buffer.indices().data());
    }
    ReportCounts(state, buffer.vertices().size(), buffer.indices().size());
}
BENCHMARK(BM_PolygonFill_Hit);

// Every fill asks for a rectangle of a new width, as while a layout animates:
// the previous mesh is released and its storage reused for the new one.
void BM_PolygonFill_Miss(benchmark::State& state) {
    FrameClock clock;
    MeshCache cache(clock.Source());
    const Look look;
    BenchOwner owner;
    HeldKeys keys;
    Engine::UI::VertexHelper buffer;
    int step = 0;
    for (auto _ : state) {
        const Vector2 size{kSize.x + static_cast<float>(step++ % 1024) * 0.125f, kSize.y};
        clock.Tick();
        Fill(cache, owner, look, size, keys, buffer);
        benchmark::DoNotOptimize(buffer.vertices().data());
        benchmark::DoNotOptimize(buffer.indices().data());
    }
    ReportCounts(state, buffer.vertices().size(), buffer.indices().size());
}
BENCHMARK(BM_PolygonFill_Miss);

// ImGui's rounded rectangle: an anti-aliased fill plus a 3-pixel
// anti-aliased stroke laid just inside the edge, like the polygon's stroke.
void BM_ImGuiRoundedRect(benchmark::State& state) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1024, 768);
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;  // no settings file in the working directory
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::NewFrame();  // sets up the shared tessellation data

    ImDrawList list(ImGui::GetDrawListSharedData());
    const ImVec2 min(100, 100);
    const ImVec2 max(min.x + kSize.x, min.y + kSize.y);
    const float inset = kStrokeWidth * 0.5f;
    for (auto _ : state) {
        list._ResetForNewFrame();
        list.Flags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                     ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
        list.PushTextureID(io.Fonts->TexID);
        list.PushClipRectFullScreen();
        list.AddRectFilled(min, max, IM_COL32_WHITE, kRounding);
        list.AddRect(ImVec2(min.x + inset, min.y + inset), ImVec2(max.x - inset, max.y - inset), IM_COL32_BLACK,
                     kRounding - inset, 0, kStrokeWidth);
        benchmark::DoNotOptimize(list.VtxBuffer.Data);
        benchmark::DoNotOptimize(list.IdxBuffer.Data);
    }
    ReportCounts(state, static_cast<std::size_t>(list.VtxBuffer.Size), static_cast<std::size_t>(list.IdxBuffer.Size));
    list._ClearFreeMemory();
    ImGui::EndFrame();
    ImGui::DestroyContext();
}
BENCHMARK(BM_ImGuiRoundedRect);

}  // namespace

BENCHMARK_MAIN();
