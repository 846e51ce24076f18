#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "polygons/MeshCache.h"
#include "polygons/ProceduralPolygon.h"
#include "tests/polygons/PolygonFixtures.h"

namespace QModules::ProceduralPolygons {
namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::UIVertex;
using Key = MeshGenerator::Key;

// The polygon refills one key in place on every fill.
TEST(MeshKeyTest, KeyAssignedInPlaceIsTheKeyBuiltAfresh) {
    const BodySettings red = BodySettings::Colored(Color::red());
    const StrokeSettings stroke = StrokeSettings::DefaultValues();
    const ShadowSettings shadow = ShadowSettings::Custom(4, 5, 45, Color::black(), LineWidth::DefaultValues());
    const VerticesSettings vertices = VerticesSettings::Custom(5, 12);
    const std::vector<ShapeGenerator::Corner> rounded = testing::RectangleCorners(0.5f, true);

    Key key(BodySettings::DefaultValues(), StrokeSettings::WithoutStroke(), ShadowSettings::DefaultValues(),
            VerticesSettings::DefaultValues(), testing::RectangleCorners(), {10, 10});
    key.Assign(red, stroke, shadow, vertices, rounded, {200, 100});
    const Key fresh(red, stroke, shadow, vertices, rounded, {200, 100});
    EXPECT_TRUE(Key::EqualityComparer::IsEquals(key, fresh));
    EXPECT_EQ(key.hashCode(), fresh.hashCode());
    EXPECT_EQ(key.size(), fresh.size());
    EXPECT_EQ(key.cornersLength(), 4u);
}

// Polygons under a root canvas of scale 1 on a simulated 1000 x 2000 screen.
class ProceduralPolygonTest : public ::testing::Test {
protected:
    ProceduralPolygonTest() {
        Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1000, 2000, 420.0f, std::nullopt});
        m_canvas = &scene().CreateGameObject("Canvas");
        m_canvas->AddComponent<Engine::UI::Canvas>();
    }

    [[nodiscard]] Engine::Scene& scene() { return m_runtime.scenes().activeScene(); }

    ProceduralPolygon& MakePolygon(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        Engine::GameObject& object = scene().CreateGameObject("Polygon", &m_canvas->transform());
        auto& rect = Engine::UI::RectTransform::Of(object);
        rect.pivot(pivot);
        rect.sizeDelta(size);
        return object.AddComponent<ProceduralPolygon>();
    }

    static void Update() { Engine::UI::CanvasUpdateRegistry::Instance().PerformUpdate(); }

    static std::vector<UIVertex> Vertices(const ProceduralPolygon& polygon) {
        const auto vertices = polygon.mesh().vertices();
        return {vertices.begin(), vertices.end()};
    }

    static std::size_t OwnerCount(const Key& key) { return MeshCache::shared().OwnerCount(key); }

    Engine::Runtime m_runtime;
    Engine::GameObject* m_canvas = nullptr;
};

TEST_F(ProceduralPolygonTest, FreshPolygonIsAWhiteRectangleWithABlackStrokeInside) {
    ProceduralPolygon& polygon = MakePolygon({200, 100});
    EXPECT_FALSE(polygon.raycastTarget());
    EXPECT_FALSE(polygon.GetShadowSettings().hasShadow());
    Update();

    // Four rings of the four outline vertices, the last corner (bottom right)
    // first: vertex 3 of each ring is the top-right corner, pushed along the
    // diagonal so that both edges keep their distance from the outline.
    const std::vector<UIVertex> vertices = Vertices(polygon);
    ASSERT_EQ(vertices.size(), 16u);
    EXPECT_EQ(polygon.mesh().currentIndexCount(), 3 * (2 + 3 * 2 * 4));
    struct Ring {
        float offset;
        Color32 color;
    };
    const std::array<Ring, 4> rings{{
        {-3.0f, {255, 255, 255, 255}},  // body, blending into the stroke
        {-2.0f, {0, 0, 0, 255}},        // stroke inner edge
        {-0.5f, {0, 0, 0, 255}},        // stroke outer edge
        {0.5f, {0, 0, 0, 0}},           // outer fade
    }};
    for (std::size_t ring = 0; ring < rings.size(); ++ring) {
        const UIVertex& topRight = vertices[ring * 4 + 3];
        EXPECT_NEAR(topRight.position.x, 100.0f + rings[ring].offset, 1e-4f) << "ring " << ring;
        EXPECT_NEAR(topRight.position.y, 50.0f + rings[ring].offset, 1e-4f) << "ring " << ring;
        EXPECT_EQ(topRight.position.z, 0.0f);
        EXPECT_EQ(topRight.color, rings[ring].color) << "ring " << ring;
    }
    // Texture coordinates map the rectangle onto 0..1, v up.
    EXPECT_EQ(vertices[3].uv0, (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(vertices[1].uv0, (Vector2{0.0f, 0.0f}));

    ASSERT_TRUE(polygon.key().has_value());
    EXPECT_EQ(OwnerCount(*polygon.key()), 1u);
}

TEST_F(ProceduralPolygonTest, DefaultCornersAreAFreshClockwiseRectangleEachTime) {
    std::vector<ShapeGenerator::Corner> corners = ProceduralPolygon::defaultCorners();
    ASSERT_EQ(corners.size(), 4u);
    const std::array<Vector2, 4> anchors{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(corners[i].anchor, anchors[i]);
        EXPECT_TRUE(corners[i].Equals(testing::RectangleCorners()[i]));
        EXPECT_TRUE(corners[i].m_hasColorSerializedData);
    }
    corners[0].value = 30;
    corners.pop_back();
    EXPECT_EQ(ProceduralPolygon::defaultCorners().size(), 4u);
    EXPECT_EQ(ProceduralPolygon::defaultCorners()[0].value, 0.0f);
}

TEST_F(ProceduralPolygonTest, PivotMovesTheHandedCopyAndNeverTheSharedMesh) {
    // Filled first, so that a shift written into the cache would reach the
    // centred polygon below.
    ProceduralPolygon& cornered = MakePolygon({100, 50}, {0, 0});
    Update();
    ProceduralPolygon& centred = MakePolygon({100, 50});
    Update();

    ASSERT_TRUE(cornered.key() && centred.key());
    EXPECT_EQ(OwnerCount(*centred.key()), 2u) << "one look, one shared entry";
    const std::vector<UIVertex> moved = Vertices(cornered);
    const std::vector<UIVertex> unmoved = Vertices(centred);
    ASSERT_EQ(moved.size(), unmoved.size());
    ASSERT_FALSE(moved.empty());
    for (std::size_t i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(moved[i].position, unmoved[i].position + Vector3(50, 25, 0)) << i;
        EXPECT_EQ(moved[i].color, unmoved[i].color);
        EXPECT_EQ(moved[i].uv0, unmoved[i].uv0);
    }
    // The body's bottom-left corner lies 3 units inside the rectangle's.
    EXPECT_NEAR(moved[1].position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(moved[1].position.y, 3.0f, 1e-4f);
}

TEST_F(ProceduralPolygonTest, ClaimFollowsEnablingAndEndsWithDisablingOrDestruction) {
    ProceduralPolygon& first = MakePolygon({120, 80});
    ProceduralPolygon& second = MakePolygon({120, 80});
    Update();
    ASSERT_TRUE(first.key().has_value());
    const Key key = *first.key();
    EXPECT_EQ(OwnerCount(key), 2u);

    first.enabled(false);
    EXPECT_FALSE(first.key().has_value());
    EXPECT_EQ(OwnerCount(key), 1u);
    second.enabled(false);
    EXPECT_FALSE(MeshCache::shared().Contains(key));

    // Enabling again asks for a fill, which claims the look anew.
    first.enabled(true);
    Update();
    EXPECT_EQ(OwnerCount(key), 1u);
    EXPECT_EQ(first.mesh().currentVertCount(), 16);

    Engine::Destroy(first.gameObject());
    m_runtime.Frame();
    EXPECT_FALSE(MeshCache::shared().Contains(key));
}

TEST_F(ProceduralPolygonTest, SettersClampAndRebuild) {
    ProceduralPolygon& polygon = MakePolygon({200, 100});
    Update();
    const Key before = *polygon.key();

    polygon.SetBodySettings(BodySettings::Custom(Color::red(), LineWidth::Custom(-1, OutlinePosition::Inside)));
    StrokeSettings stroke = StrokeSettings::Colored(Color::blue(), -2, OutlinePosition::Center);
    stroke.antialiasingWidth(-1);
    polygon.SetStrokeSettings(stroke);
    polygon.SetShadowSettings(
        ShadowSettings::Custom(-4, 5, 90, Color::black(), LineWidth::Custom(-1, OutlinePosition::Outside)));
    EXPECT_EQ(polygon.GetBodySettings().antialiasingWidth(), 0.0f);
    EXPECT_EQ(polygon.GetStrokeSettings().width(), 0.0f);
    EXPECT_EQ(polygon.GetStrokeSettings().antialiasingWidth(), 0.0f);
    EXPECT_EQ(polygon.GetShadowSettings().width(), 0.0f);
    EXPECT_EQ(polygon.GetShadowSettings().antialiasingWidth(), 0.0f);
    EXPECT_EQ(polygon.GetShadowSettings().offset(), 5.0f) << "offsets are not widths";

    struct VerticesCase {
        VerticesSettings given;
        float units;
        int maxVertices;
    };
    for (const VerticesCase& c : {VerticesCase{VerticesSettings::Custom(-5, 0), 0, 1},
                                  VerticesCase{VerticesSettings::Custom(4, -3), 4, 1},
                                  VerticesCase{VerticesSettings::Custom(4, 1), 4, 1},
                                  VerticesCase{VerticesSettings::Custom(4, 2), 4, 2}}) {
        polygon.SetVerticesSettings(c.given);
        EXPECT_EQ(polygon.GetVerticesSettings().unitsPerVertexInRounds(), c.units);
        EXPECT_EQ(polygon.GetVerticesSettings().maxVerticesInRound(), c.maxVertices);
    }

    // The requests reach the next canvas update: the new look replaces the
    // old claim, and the body (shadow first, then body) is red.
    Update();
    EXPECT_FALSE(MeshCache::shared().Contains(before));
    ASSERT_TRUE(polygon.key().has_value());
    EXPECT_EQ(OwnerCount(*polygon.key()), 1u);
    const std::vector<UIVertex> vertices = Vertices(polygon);
    ASSERT_GE(vertices.size(), 8u);
    EXPECT_EQ(vertices[4].color, (Color32{255, 0, 0, 255}));
}

TEST_F(ProceduralPolygonTest, SourceImageIsTheTextureAndWhiteWithout) {
    ProceduralPolygon& polygon = MakePolygon({50, 50});
    Update();
    EXPECT_EQ(polygon.canvasTexture(), Engine::Render::kWhiteTexture);

    const Engine::Render::TextureId texture =
        Engine::Render::TextureRegistry::Instance().Create({2, 2, std::vector<std::uint8_t>(16, 255)});
    polygon.SetSourceImage(Engine::Render::Sprite::Create(texture));
    Update();
    EXPECT_EQ(polygon.canvasTexture(), texture);
    polygon.SetSourceImage(nullptr);
    Update();
    EXPECT_EQ(polygon.canvasTexture(), Engine::Render::kWhiteTexture);
    Engine::Render::TextureRegistry::Instance().Release(texture);
}

TEST_F(ProceduralPolygonTest, CornersChangedAndHandedBackRebuildTheMesh) {
    ProceduralPolygon& polygon = MakePolygon({200, 100});
    Update();
    const Key square = *polygon.key();

    std::vector<ShapeGenerator::Corner> corners(polygon.corners().begin(), polygon.corners().end());
    for (auto& corner : corners) corner.value = 20;
    polygon.SetCorners(corners);
    Update();
    EXPECT_FALSE(MeshCache::shared().Contains(square));
    ASSERT_TRUE(polygon.key().has_value());
    EXPECT_EQ(polygon.key()->corners()[0].value, 20.0f);
    const int rounded = polygon.mesh().currentVertCount();
    EXPECT_GT(rounded, 16) << "rounded corners are arcs of several vertices";

    // The same values again still rebuild; the cache recognises the look.
    const Key roundedKey = *polygon.key();
    polygon.SetCorners(corners);
    Update();
    EXPECT_EQ(polygon.mesh().currentVertCount(), rounded);
    EXPECT_EQ(OwnerCount(roundedKey), 1u);
}

TEST_F(ProceduralPolygonTest, FailedFillIsLoggedDrawsNothingAndTheNextFillRecovers) {
    ProceduralPolygon& polygon = MakePolygon({200, 100});
    Update();
    const Key drawn = *polygon.key();

    std::vector<ShapeGenerator::Corner> reversed = ProceduralPolygon::defaultCorners();
    std::swap(reversed[1], reversed[3]);  // counter-clockwise
    {
        Engine::ScopedLogCapture log;
        polygon.SetCorners(reversed);
        Update();
        ASSERT_EQ(log.Messages(Engine::LogLevel::Exception).size(), 1u);
        EXPECT_NE(log.Messages(Engine::LogLevel::Exception)[0].find("Incorrect vertices ordering in convex polygon"),
                  std::string::npos);
    }
    EXPECT_EQ(polygon.mesh().currentVertCount(), 0);
    // The key stays that of the last good fill, whose claim is gone.
    ASSERT_TRUE(polygon.key().has_value());
    EXPECT_TRUE(Key::EqualityComparer::IsEquals(*polygon.key(), drawn));
    EXPECT_FALSE(MeshCache::shared().Contains(drawn));

    polygon.SetCorners(ProceduralPolygon::defaultCorners());
    Update();
    EXPECT_EQ(polygon.mesh().currentVertCount(), 16);
    EXPECT_EQ(OwnerCount(drawn), 1u);
}

TEST_F(ProceduralPolygonTest, ConcaveCornersDrawNothingWithoutAnError) {
    std::vector<ShapeGenerator::Corner> arrow = ProceduralPolygon::defaultCorners();
    arrow.insert(arrow.begin() + 2, testing::CornerAt({0, 0}));  // a dent between top left and top right
    ProceduralPolygon& polygon = MakePolygon({200, 100});
    polygon.SetCorners(arrow);
    Engine::ScopedLogCapture log;
    Update();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(polygon.mesh().currentVertCount(), 0);
    ASSERT_TRUE(polygon.key().has_value());
    EXPECT_EQ(OwnerCount(*polygon.key()), 1u) << "the empty mesh is cached like any other";
}

// Claims that are not polygons, to fill the shared cache around them.
struct Holder final : IMeshOwner {};

TEST_F(ProceduralPolygonTest, EvictedPolygonKeepsDrawingAndOldestRealTimeGoesFirstWhilePaused) {
    ASSERT_EQ(MeshCache::shared().size(), 0u) << "an earlier test left claims behind";
    // Game time stands still; the cache ages its entries in real time.
    Engine::Time::timeScale(0.0f);
    ProceduralPolygon& older = MakePolygon({310, 100});
    m_runtime.Frame();
    ProceduralPolygon& newer = MakePolygon({320, 100});
    m_runtime.Frame();
    ASSERT_TRUE(older.key() && newer.key());
    const Key olderKey = *older.key();
    const Key newerKey = *newer.key();
    const std::vector<UIVertex> shown = Vertices(older);

    // Eighteen looks held twice and a last one held once fill the cache to
    // 21 entries. Every request first makes room, so a further claim on the
    // last look evicts one of the three single-owner entries: the one of the
    // oldest request in real time. (Had the cache read the paused game time,
    // the three would tie and the last look would go.)
    std::array<Holder, 2> holders;
    std::vector<Key> held;
    for (int i = 0; i < 19; ++i) {
        held.emplace_back(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(),
                          ShadowSettings::DefaultValues(), VerticesSettings::DefaultValues(),
                          ProceduralPolygon::defaultCorners(), Vector2{static_cast<float>(400 + i), 100});
        (void)MeshGenerator::AddMesh(holders[0], std::nullopt, held.back());
        if (i < 18) (void)MeshGenerator::AddMesh(holders[1], std::nullopt, held.back());
    }
    ASSERT_EQ(MeshCache::shared().size(), 21u);
    m_runtime.Frame();
    (void)MeshGenerator::AddMesh(holders[1], std::nullopt, held.back());

    EXPECT_EQ(MeshCache::shared().size(), 20u);
    EXPECT_FALSE(MeshCache::shared().Contains(olderKey));
    EXPECT_EQ(OwnerCount(newerKey), 1u);
    // What the evicted polygon draws is its own copy.
    EXPECT_EQ(Vertices(older), shown);
    // Its release then finds no entry and touches nobody else's.
    older.enabled(false);
    EXPECT_EQ(MeshCache::shared().size(), 20u);
    EXPECT_EQ(OwnerCount(newerKey), 1u);

    for (const Key& key : held) {
        for (const Holder& holder : holders) MeshGenerator::RemoveMesh(holder, key);
    }
}

}  // namespace
}  // namespace QModules::ProceduralPolygons
