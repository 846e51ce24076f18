/*
 * Checks the geometry helpers that clip and split textured triangles, with corner values that can
 * be worked out by hand. Triangles are clipped against a rectangle and large ones are divided
 * until none exceeds an area limit, while colours and texture coordinates must follow the new
 * positions. Upright quads take another path: they are recognised first, are exempt from splitting
 * and are clipped as a whole, which is why IsUprightQuad is tested together with the quad's
 * clipping.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/TriangleGeometry.h"

namespace {

using Engine::Color32;
using Engine::Rect;
using Engine::UI::UIVertex;
using Engine::Render::ClippedPolygon;

UIVertex At(float x, float y, float u, float v, Color32 color = {255, 255, 255, 255}) {
    return {{x, y, 0.0f}, color, {u, v}};
}

// Sums half the absolute cross product of two sides of each triangle. The absolute value makes the
// winding irrelevant, and overlapping triangles count twice, so equal totals before and after a
// split speak against overlaps as well as gaps. The number of indices must be a multiple of three.
double Area(const std::vector<UIVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    double total = 0.0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const auto& a = vertices[indices[i]].position;
        const auto& b = vertices[indices[i + 1]].position;
        const auto& c = vertices[indices[i + 2]].position;
        total += 0.5 * std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return total;
}

TEST(TriangleGeometryTest, ClippingKeepsThePartInsideWithInterpolatedCorners) {
    const Rect area{0.0f, 0.0f, 100.0f, 100.0f};
    ClippedPolygon out;
    // Across the right edge: the tip beyond x = 100 is cut off, leaving a quad.
    const std::array<UIVertex, 3> across{At(50, 0, 0, 0, {0, 0, 0, 255}), At(150, 50, 1, 0.5f, {200, 0, 0, 255}),
                                         At(50, 100, 0, 1, {0, 0, 0, 255})};
    // The sides to the tip at (150, 50) cross x = 100 at y = 25 and y = 75; these two points
    // replace the tip, so three corners become four.
    ASSERT_EQ(Engine::Render::ClipTriangle(across, area, out), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_LE(out[i].position.x, 100.0f);
    EXPECT_FLOAT_EQ(out[1].position.x, 100.0f);
    // The side from (50, 0) to (150, 50) reaches x = 100 at half its length: y = 25, u = 0.5 and
    // red = 200 / 2 = 100.
    EXPECT_FLOAT_EQ(out[1].position.y, 25.0f);
    EXPECT_FLOAT_EQ(out[1].uv0.x, 0.5f) << "halfway to the tip";
    EXPECT_EQ(out[1].color.r, 100);

    const std::array<UIVertex, 3> inside{At(10, 10, 0, 0), At(20, 10, 1, 0), At(10, 20, 0, 1)};
    EXPECT_EQ(Engine::Render::ClipTriangle(inside, area, out), 3u);
    EXPECT_EQ(out[2], inside[2]);
    const std::array<UIVertex, 3> outside{At(110, 10, 0, 0), At(120, 10, 1, 0), At(110, 20, 0, 1)};
    EXPECT_EQ(Engine::Render::ClipTriangle(outside, area, out), 0u);
    // A triangle around the whole area becomes the area's square.
    const std::array<UIVertex, 3> around{At(-1000, -1000, 0, 0), At(3000, -1000, 1, 0), At(-1000, 3000, 0, 1)};
    // The long side runs along x + y = 2000, far beyond the area's corner (100, 100), so no corner
    // of the triangle survives and the four results are the area's own corners.
    EXPECT_EQ(Engine::Render::ClipTriangle(around, area, out), 4u);
}

TEST(TriangleGeometryTest, SplittingCoversTheSameAreaInSmallEnoughPieces) {
    // A turned picture: not an upright quad, so it is drawn triangle by triangle.
    const std::vector<UIVertex> vertices{At(0, 0, 0, 0), At(1000, 0, 1, 0), At(1000, 2000, 1, 1), At(10, 2000, 0, 1)};
    const std::vector<std::uint32_t> indices{0, 1, 2, 0, 2, 3};
    // The last corner has x = 10 rather than 0, so the left side leans, and that is enough to lose
    // the upright form.
    EXPECT_FALSE(Engine::Render::IsUprightQuad(vertices, indices.data()));
    EXPECT_TRUE(Engine::Render::HasTriangleLargerThan(vertices, indices, 50000.0f));
    // The first triangle covers 1000 * 2000 / 2 = 1e6 and the second 990000. A triangle exactly at
    // the limit doesn't count as larger.
    EXPECT_FALSE(Engine::Render::HasTriangleLargerThan(vertices, indices, 1e6f));

    std::vector<UIVertex> outVertices;
    std::vector<std::uint32_t> outIndices;
    Engine::Render::SplitLargeTriangles(vertices, indices, 50000.0f, outVertices, outIndices);
    // Each split makes four pieces: after two, 1e6 / 16 = 62500 is still above 50000, after three,
    // 1e6 / 64 = 15625 is below it. The half of 990000 needs three as well (61875 after two).
    EXPECT_EQ(outIndices.size(), 2u * 64u * 3u) << "each half of about 1e6 split three times into 64";
    EXPECT_FALSE(Engine::Render::HasTriangleLargerThan(outVertices, outIndices, 50000.0f));
    EXPECT_NEAR(Area(outVertices, outIndices), Area(vertices, indices), 1.0);
    for (const UIVertex& vertex : outVertices) {
        EXPECT_NEAR(vertex.uv0.y, vertex.position.y / 2000.0f, 1e-5f) << "texture coordinates follow the positions";
    }
}

TEST(TriangleGeometryTest, UprightQuadsStayWholeAndAreCutAsQuads) {
    // A sprite's quad: top-left, top-right, bottom-right, bottom-left.
    const std::vector<UIVertex> vertices{At(-50, 10, 0, 0), At(150, 10, 1, 0), At(150, 60, 1, 1), At(-50, 60, 0, 1)};
    const std::vector<std::uint32_t> indices{0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(Engine::Render::IsUprightQuad(vertices, indices.data()));
    // Its triangles cover 5000 each, far above the limit of 1; the quad is exempt by its form, not
    // by its size.
    EXPECT_FALSE(Engine::Render::HasTriangleLargerThan(vertices, indices, 1.0f)) << "copied, not rasterised";
    std::vector<UIVertex> outVertices;
    std::vector<std::uint32_t> outIndices;
    Engine::Render::SplitLargeTriangles(vertices, indices, 1.0f, outVertices, outIndices);
    EXPECT_EQ(outVertices, vertices);
    EXPECT_EQ(outIndices, indices);

    std::array<UIVertex, 4> corners;
    std::array<std::uint32_t, 6> quad{};
    ASSERT_TRUE(Engine::Render::ClipUprightQuad(vertices, indices.data(), Rect{0, 0, 100, 100}, corners, quad));
    EXPECT_EQ(quad, (std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3}));
    EXPECT_FLOAT_EQ(corners[0].position.x, 0.0f);
    // The quad spans x from -50 to 150. The area's left edge at 0 lies 50 / 200 = 0.25 into it and
    // the right edge at 100 lies 150 / 200 = 0.75. Its height, 10 to 60, fits, so v still ends at
    // 1.
    EXPECT_FLOAT_EQ(corners[0].uv0.x, 0.25f) << "a quarter of the picture lies left of the area";
    EXPECT_FLOAT_EQ(corners[1].position.x, 100.0f);
    EXPECT_FLOAT_EQ(corners[1].uv0.x, 0.75f);
    EXPECT_FLOAT_EQ(corners[2].uv0.y, 1.0f);
    // The area begins at y = 200 while the quad ends at 60; with nothing left to draw the result
    // is false.
    EXPECT_FALSE(Engine::Render::ClipUprightQuad(vertices, indices.data(), Rect{0, 200, 100, 100}, corners, quad));

    std::vector<UIVertex> tinted = vertices;
    tinted[2].color = {255, 0, 0, 255};
    EXPECT_FALSE(Engine::Render::IsUprightQuad(tinted, indices.data())) << "one colour per copy";
    std::vector<UIVertex> mirroredSide = vertices;
    // The left side now has u = 0 at the top and u = 1 at the bottom, so the picture would be
    // skewed inside an upright outline. Positions alone don't make an upright quad.
    mirroredSide[3].uv0.x = 1.0f;
    EXPECT_FALSE(Engine::Render::IsUprightQuad(mirroredSide, indices.data()));
}

}  // namespace
