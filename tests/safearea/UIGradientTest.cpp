/*
 * Tints small hand-built meshes with a four-corner gradient and compares the resulting vertex
 * colours exactly. Grid supplies the meshes, Corners sets the gradient and ColorAt reads one
 * vertex back by its index. ModifyMesh changes the mesh in place, so the corners and the blend
 * mode have to be set before it runs, and each new setting needs a new grid. The last test takes
 * the path through the canvas instead: an Image on the gradient's object is rebuilt by
 * PerformUpdate and its mesh is inspected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/VertexHelper.h"
#include "safearea/UIGradient.h"
#include "tests/safearea/SafeAreaFixture.h"

namespace {

using Engine::Color32;
using Engine::Vector3;
using Engine::UI::VertexHelper;
using QModules::UIGoodies::UIGradient;
using BlendMode = UIGradient::BlendMode;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// A square from (0, 0) to (100, 100) as a grid of n x n vertices in `color`,
// row by row from the bottom; n = 2 is the plain quad.
VertexHelper Grid(int n, Color32 color) {
    VertexHelper vh;
    // n must be at least 2: n = 1 would divide by zero and give positions that are not numbers. n
    // = 3 gives steps of 50.
    const float step = 100.0f / static_cast<float>(n - 1);
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            vh.AddVert(Vector3{static_cast<float>(column) * step, static_cast<float>(row) * step}, color, {});
        }
    }
    for (int row = 0; row + 1 < n; ++row) {
        for (int column = 0; column + 1 < n; ++column) {
            // For n = 3, row 1 and column 0 this is 3, and the cell becomes the triangles 3, 6, 7
            // and 7, 4, 3, both clockwise and sharing the diagonal.
            const int lowerLeft = row * n + column;
            vh.AddTriangle(lowerLeft, lowerLeft + n, lowerLeft + n + 1);
            vh.AddTriangle(lowerLeft + n + 1, lowerLeft + 1, lowerLeft);
        }
    }
    return vh;
}

Color32 ColorAt(const VertexHelper& vh, int index) { return vh.vertices()[static_cast<std::size_t>(index)].color; }

class UIGradientTest : public SafeAreaTesting::SafeAreaTest {
protected:
    // The base class is constructed first, so the canvas already exists when the child is attached
    // to it.
    UIGradientTest() : gradient(MakeChild("tinted", canvasObject).AddComponent<UIGradient>()) {}

    // Takes the top row first, while the vertices of a Grid start with the bottom row.
    void Corners(Color32 topLeft, Color32 topRight, Color32 bottomLeft, Color32 bottomRight) {
        gradient.topLeftColor(topLeft);
        gradient.topRightColor(topRight);
        gradient.bottomLeftColor(bottomLeft);
        gradient.bottomRightColor(bottomRight);
    }

    UIGradient& gradient;
};

TEST_F(UIGradientTest, TheDefaultGradientKeepsAWhiteQuadWhite) {
    VertexHelper quad = Grid(2, kWhite);
    gradient.ModifyMesh(quad);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ColorAt(quad, i), kWhite);
}

// The four colours differ in every channel but alpha, so any two swapped corners would show.
TEST_F(UIGradientTest, EachCornerOfAQuadTakesItsCornerColour) {
    const Color32 topLeft{10, 20, 30, 255};
    const Color32 topRight{40, 50, 60, 255};
    const Color32 bottomLeft{70, 80, 90, 255};
    const Color32 bottomRight{100, 110, 120, 255};
    Corners(topLeft, topRight, bottomLeft, bottomRight);
    VertexHelper quad = Grid(2, kWhite);  // bottom left, bottom right, top left, top right
    gradient.ModifyMesh(quad);
    EXPECT_EQ(ColorAt(quad, 0), bottomLeft);
    EXPECT_EQ(ColorAt(quad, 1), bottomRight);
    EXPECT_EQ(ColorAt(quad, 2), topLeft);
    EXPECT_EQ(ColorAt(quad, 3), topRight);
}

TEST_F(UIGradientTest, BlendModesCombineTheVertexColourWithTheGradient) {
    struct Case {
        BlendMode mode;
        Color32 expected;
    };
    const Case cases[] = {
        {BlendMode::None, {100, 100, 100, 128}},
        {BlendMode::Multiply, {78, 39, 0, 128}},  // 200 * 100 / 255 = 78.4, 100 * 100 / 255 = 39.2
        {BlendMode::Additive, {255, 200, 100, 128}},
        {static_cast<BlendMode>(7), {200, 100, 0, 128}},  // an unknown mode leaves the colour alone
    };
    // Equal corners make the gradient the same everywhere, so only the blend mode decides the
    // result. In the additive case 200 + 100 stops at 255, and the alpha stays 128 * 255 / 255 =
    // 128.
    const Color32 gray{100, 100, 100, 255};
    Corners(gray, gray, gray, gray);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        gradient.blendMode(c.mode);
        VertexHelper quad = Grid(2, {200, 100, 0, 128});
        gradient.ModifyMesh(quad);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(ColorAt(quad, i), c.expected);
    }
    // Alphas multiply in every mode.
    EXPECT_EQ(UIGradient::ApplyNoBlend({0, 0, 0, 128}, {9, 9, 9, 64}), Color32(9, 9, 9, 32));
    EXPECT_EQ(UIGradient::ApplyMultiply({255, 255, 255, 255}, {255, 255, 255, 255}), kWhite);
    // A gradient alpha of 0 clears the result's alpha but leaves the added colour channels as they
    // were.
    EXPECT_EQ(UIGradient::ApplyAdditive({1, 2, 3, 255}, {0, 0, 0, 0}), Color32(1, 2, 3, 0));
}

TEST_F(UIGradientTest, AManyVertexMeshIsTintedAcrossItsBoundingBoxWithTruncatedSteps) {
    Corners(kRed, kRed, kBlue, kBlue);
    VertexHelper grid = Grid(3, kWhite);
    gradient.ModifyMesh(grid);
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(ColorAt(grid, column), kBlue);
        // The middle row lies at half the height, where 255 * 0.5 = 127.5 is cut to 127 in both
        // red and blue.
        EXPECT_EQ(ColorAt(grid, 3 + column), Color32(127, 0, 127, 255));
        EXPECT_EQ(ColorAt(grid, 6 + column), kRed);
    }

    // Red of the centre: the top edge gives trunc(1.5) = 1, the bottom edge
    // trunc(2.5) = 2, then trunc(1.5) = 1; one interpolation would give 2.
    Corners({0, 0, 0, 255}, {3, 0, 0, 255}, {0, 0, 0, 255}, {5, 0, 0, 255});
    grid = Grid(3, kWhite);
    gradient.ModifyMesh(grid);
    EXPECT_EQ(ColorAt(grid, 4).r, 1);
}

TEST_F(UIGradientTest, AFlatMeshTakesItsLeftEdgeAndAnEmptyOneIsLeftAlone) {
    // The line has no width to divide by when placing a vertex between left and right. Both left
    // corners are red, so the height has no influence on the expected colour.
    Corners(kRed, kBlue, kRed, kBlue);
    VertexHelper line;
    for (int i = 0; i < 3; ++i) line.AddVert(Vector3{0, static_cast<float>(i)}, kWhite, {});
    line.AddTriangle(0, 1, 2);
    gradient.ModifyMesh(line);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ColorAt(line, i), kRed);

    // Vertices no triangle uses give no bounding box: nothing changes.
    VertexHelper loose;
    loose.AddVert(Vector3{}, kWhite, {});
    gradient.ModifyMesh(loose);
    EXPECT_EQ(ColorAt(loose, 0), kWhite);
}

TEST_F(UIGradientTest, TintsTheGraphicOnItsObjectAndRebuildsWhenChanged) {
    // The image joins the object after the gradient. White vertices prove little here, as an
    // untinted image would have them too; the next step shows the tint.
    auto& image = gradient.gameObject().AddComponent<Engine::UI::Image>();
    Engine::UI::CanvasUpdateRegistry::Instance().PerformUpdate();
    ASSERT_EQ(image.mesh().currentVertCount(), 4);
    for (const auto& vertex : image.mesh().vertices()) EXPECT_EQ(vertex.color, kWhite);

    // Nobody calls ModifyMesh here: setting the corners must itself get the image rebuilt at the
    // next update.
    Corners(kRed, kRed, kBlue, kBlue);
    Engine::UI::CanvasUpdateRegistry::Instance().PerformUpdate();
    for (const auto& vertex : image.mesh().vertices()) {
        EXPECT_EQ(vertex.color, vertex.position.y > 0 ? kRed : kBlue);
    }

    // Disabling must cause a rebuild as well, and it brings back the image's own white.
    gradient.enabled(false);
    Engine::UI::CanvasUpdateRegistry::Instance().PerformUpdate();
    for (const auto& vertex : image.mesh().vertices()) EXPECT_EQ(vertex.color, kWhite);
}

}  // namespace
