/*
 * Checks when a graphic rebuilds its mesh, how modifiers take part, and how the vertex helper
 * stores and appends geometry. A rebuild runs in Update: the graphic fills the helper first, then
 * the modifiers on the same object rewrite it, and the result is kept as the graphic's mesh. The
 * test classes write both steps to one journal, which shows their order. The helper is also tested
 * alone, without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Graphic.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::Color32;
using Engine::UI::VertexHelper;

// Shared by the graphic and the modifier so that their calls appear in one sequence. It outlives a
// single test, so the fixture clears it before each one.
std::vector<std::string> g_journal;

class CountingGraphic : public Engine::UI::Graphic {
public:
    int fills = 0;
    bool broken = false;

protected:
    void OnPopulateMesh(VertexHelper& vh) override {
        ++fills;
        g_journal.push_back("fill");
        Graphic::OnPopulateMesh(vh);
        // The base class has just added a quad of four vertices, so index 9 points past the end.
        // The triangle is accepted here and has to be caught after the fill.
        if (broken) vh.AddTriangle(0, 1, 9);
    }
};

// Paints every vertex blue and notes how many vertices it was handed.
class BlueModifier : public Engine::UI::BaseMeshEffect {
public:
    void ModifyMesh(VertexHelper& vh) override {
        g_journal.push_back("modify " + std::to_string(vh.currentVertCount()));
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            Engine::UI::UIVertex vertex;
            // Works on a copy of the vertex, so the change takes effect only once it is written
            // back below.
            vh.PopulateUIVertex(vertex, i);
            vertex.color = Color32(0, 0, 255, 255);
            vh.SetUIVertex(vertex, i);
        }
    }
};

class GraphicTest : public UiTesting::UiTest {
protected:
    GraphicTest() { g_journal.clear(); }
};

TEST_F(GraphicTest, RebuildsOnlyWhenDirtyWithModifiersAfterTheFill) {
    Engine::GameObject& object = MakeRect("graphic", MakeCanvas(), {0, 0}, {10, 10});
    auto& graphic = object.AddComponent<CountingGraphic>();
    object.AddComponent<BlueModifier>();
    Update();
    // One fill, then the modifier, which already finds the quad's four vertices.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"fill", "modify 4"}));
    EXPECT_EQ(graphic.mesh().vertices()[0].color, Color32(0, 0, 255, 255));

    // Nothing has changed since, so this update must not fill again.
    Update();
    EXPECT_EQ(graphic.fills, 1);

    graphic.color({1, 0, 0, 1});
    graphic.color({1, 0, 0, 1});  // the same colour again asks nothing more
    Update();
    EXPECT_EQ(graphic.fills, 2);

    // The graphic is not told directly. The new size of its rectangle is enough to make it dirty.
    RectOf(object).sizeDelta({20, 10});
    Update();
    EXPECT_EQ(graphic.fills, 3);

    // A disabled graphic waits; enabling rebuilds it once.
    graphic.enabled(false);
    // Marked dirty while disabled, yet enabling it leads to one rebuild, not two.
    graphic.SetVerticesDirty();
    Update();
    EXPECT_EQ(graphic.fills, 3);
    graphic.enabled(true);
    Update();
    EXPECT_EQ(graphic.fills, 4);

    // Disabling the modifier rebuilds without it.
    object.GetComponent<BlueModifier>()->enabled(false);
    Update();
    EXPECT_EQ(graphic.fills, 5);
    // Red is the graphic's own colour from above, which the modifier had been painting over.
    EXPECT_EQ(graphic.mesh().vertices()[0].color, Color32(255, 0, 0, 255));
}

TEST_F(GraphicTest, AMeshWithAnIndexPastItsVerticesIsLoggedAndNotDrawn) {
    // Has to exist before the update so that the error is caught. The broken mesh is emptied as a
    // whole, its good quad included.
    Engine::ScopedLogCapture log;
    auto& graphic = MakeRect("graphic", MakeCanvas(), {0, 0}, {10, 10}).AddComponent<CountingGraphic>();
    graphic.broken = true;
    Update();
    EXPECT_EQ(graphic.mesh().currentVertCount(), 0);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
}

TEST(VertexHelperTest, BuildsStreamsAndAppendsMeshes) {
    VertexHelper vh;
    const Color32 white(255, 255, 255, 255);
    vh.AddVert({0, 0}, white, {0, 0});
    vh.AddVert({0, 1}, white, {0, 1});
    vh.AddVert({1, 1}, white, {1, 1});
    vh.AddVert({1, 0}, white, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);

    std::vector<Engine::UI::UIVertex> stream;
    // Writes out one vertex per index. Entry 3 is index 2, the corner (1, 1), and entry 5 is index
    // 0, the corner (0, 0).
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    EXPECT_EQ(stream[3].position, Engine::Vector3(1, 1));
    EXPECT_EQ(stream[5].position, Engine::Vector3(0, 0));

    VertexHelper copy;
    // A stream shares no vertices, so the square's four become six here, with as many indices.
    copy.AddUIVertexTriangleStream(stream);
    EXPECT_EQ(copy.currentVertCount(), 6);
    EXPECT_EQ(copy.currentIndexCount(), 6);

    // The bulk path shifts indices past what is there and moves positions.
    const std::vector<std::int32_t> indices(vh.indices().begin(), vh.indices().end());
    const std::vector<Engine::UI::UIVertex> vertices(vh.vertices().begin(), vh.vertices().end());
    vh.AddMesh(vertices, indices, {10, 20, 0});
    EXPECT_EQ(vh.currentVertCount(), 8);
    // Four vertices were there before, so the first appended index 0 becomes 4. Vertex 6 is
    // likewise the old vertex 2, moved from (1, 1) by (10, 20).
    EXPECT_EQ(vh.indices()[6], 4);
    EXPECT_EQ(vh.vertices()[6].position, Engine::Vector3(11, 21));
    EXPECT_TRUE(vh.IsWellFormed());

    Engine::UI::UIVertex vertex;
    // With eight vertices the valid positions are 0 to 7, so this tries one past the end and the
    // next line one before the start.
    EXPECT_THROW(vh.PopulateUIVertex(vertex, 8), std::out_of_range);
    EXPECT_THROW(vh.SetUIVertex(vertex, -1), std::out_of_range);
    // Adding a triangle does not check its indices. The well-formed test reports the bad one, and
    // building a stream throws on it.
    vh.AddTriangle(0, 1, 8);
    EXPECT_FALSE(vh.IsWellFormed());
    EXPECT_THROW(vh.GetUIVertexStream(stream), std::out_of_range);

    vh.Clear();
    EXPECT_EQ(vh.currentVertCount(), 0);
    EXPECT_EQ(vh.currentIndexCount(), 0);
}

// A mesh of several kilobytes, as a cached polygon hands over: every vertex
// and index arrives, unmoved vertices bit for bit, also behind a mesh already
// there and after a clear that keeps the larger storage.
TEST(VertexHelperTest, AppendsLargeMeshesExactly) {
    std::vector<Engine::UI::UIVertex> vertices;
    for (int i = 0; i < 300; ++i) {
        const auto f = static_cast<float>(i);
        // The first vertex has a z of negative zero, which compares equal to zero but has other
        // bits. The red value wraps after 255, which does no harm as the same vertices serve as
        // the expected result.
        vertices.push_back({{f, -f, i == 0 ? -0.0f : 0.0f}, Color32(static_cast<std::uint8_t>(i), 7, 9, 255),
                            {f * 0.5f, 1 - f}});
    }
    std::vector<std::int32_t> indices;
    // Since 7 and 300 share no factor, the 900 indices visit all 300 vertices three times in a
    // scattered order.
    for (int i = 0; i < 900; ++i) indices.push_back(i * 7 % 300);

    VertexHelper vh;
    vh.AddMesh(vertices, indices);
    EXPECT_TRUE(std::ranges::equal(vh.vertices(), vertices));
    EXPECT_TRUE(std::ranges::equal(vh.indices(), indices));
    // The comparison above cannot see the sign of a zero. Adding an offset of 0 would turn -0.0
    // into 0.0, so this holds only if unmoved positions are copied as they are.
    EXPECT_TRUE(std::signbit(vh.vertices()[0].position.z));

    vh.AddMesh(vertices, indices, {1, 2, 0});
    ASSERT_EQ(vh.currentVertCount(), 600);
    ASSERT_EQ(vh.currentIndexCount(), 1800);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Engine::UI::UIVertex& moved = vh.vertices()[300 + i];
        EXPECT_EQ(moved.position, vertices[i].position + Engine::Vector3(1, 2, 0)) << i;
        EXPECT_EQ(moved.color, vertices[i].color) << i;
        EXPECT_EQ(moved.uv0, vertices[i].uv0) << i;
    }
    // The second copy's indices must point at its own vertices, which start at 300.
    for (std::size_t i = 0; i < indices.size(); ++i) EXPECT_EQ(vh.indices()[900 + i], indices[i] + 300) << i;
    EXPECT_TRUE(vh.IsWellFormed());

    vh.Clear();
    const std::vector<std::int32_t> triangle{2, 0, 1};
    // A much smaller mesh goes into storage that held 600 vertices. Nothing old may show behind
    // it, and its indices must count from 0 again.
    vh.AddMesh(std::span(vertices).first(3), triangle);
    EXPECT_TRUE(std::ranges::equal(vh.vertices(), std::span(vertices).first(3)));
    EXPECT_TRUE(std::ranges::equal(vh.indices(), triangle));
}

}  // namespace
