/*
 * Checks the safe-area helpers, from the insets of a simulated phone to the lines that draw them
 * for debugging. The tests built on the fixture follow one inset through pixels, units of a
 * transform and screen rectangles, while the others pass plain values and need no runtime. Insets
 * are written as left, right, bottom, top, but a Rect as x, y, width, height, so their numbers do
 * not line up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "safearea/Utils.h"
#include "tests/safearea/SafeAreaFixture.h"

namespace {

using Engine::Rect;
using Engine::Vector2;
using QModules::SafeArea::DebugLine;
using QModules::SafeArea::SafeAreaOffsets;
namespace Utils = QModules::SafeArea::Utils;

// Equals allows for rounding, and both values are printed when they differ.
void ExpectOffsets(const SafeAreaOffsets& actual, const SafeAreaOffsets& expected) {
    EXPECT_TRUE(SafeAreaOffsets::Equals(actual, expected)) << actual.ToString() << " vs " << expected.ToString();
}

class UtilsTest : public SafeAreaTesting::SafeAreaTest {};

TEST_F(UtilsTest, OffsetsArePixelsOfTheUnsafeBorderAndScaledOnesAreUnitsOfTheTransform) {
    // The safe area runs from y = 60 to 60 + 2250 = 2310, which leaves 60 pixels below it and 2400
    // - 2310 = 90 above.
    ExpectOffsets(Utils::GetSafeAreaOffsets(), {0, 0, 60, 90});

    Engine::GameObject& child = MakeChild("child", canvasObject);
    // The canvas scale of 3 turns 60 and 90 pixels into 20 and 30 units.
    ExpectOffsets(Utils::GetScaledSafeAreaOffsets(canvas, child.transform()), {0, 0, 20, 30});
    // The transform's world scale over the canvas's is a factor per axis.
    child.transform().localScale({2, 4, 1});
    // Bottom and top follow the y scale of 4; the x scale of 2 would apply to left and right,
    // which are 0 here.
    ExpectOffsets(Utils::GetScaledSafeAreaOffsets(canvas, child.transform()), {0, 0, 20.0f * 4, 30.0f * 4});
}

TEST_F(UtilsTest, ASafeAreaBeyondTheRightOrTopEdgeGivesNoNegativeInset) {
    // The right edge lies at 40 + 1100 = 1140, so the plain difference would be 1080 - 1140 = -60,
    // and at the top 2400 - 2500 = -100. Both are held at 0 while the left inset of 40 stays.
    Simulate(SafeAreaTesting::Phone(1080, 2400, Rect{40, 0, 1100, 2500}));
    ExpectOffsets(Utils::GetSafeAreaOffsets(), {40, 0, 0, 0});
    // Unsimulated metrics of a desktop window: the whole screen is safe.
    Simulate(SafeAreaTesting::Phone(800, 600, std::nullopt));
    ExpectOffsets(Utils::GetSafeAreaOffsets(), {0, 0, 0, 0});
}

TEST_F(UtilsTest, ScreenRectSpansTheWorldCornersAndShrinksByOffsetsInLocalUnits) {
    Engine::GameObject& child = MakeChild("child", canvasObject);
    const Rect full = Utils::GetScreenRect(Engine::UI::RectTransform::Of(child));
    EXPECT_FLOAT_EQ(full.x, 0);
    EXPECT_FLOAT_EQ(full.y, 0);
    EXPECT_FLOAT_EQ(full.width, 1080);
    EXPECT_FLOAT_EQ(full.height, 2400);

    // At 3 pixels a unit the offsets are 30, 60, 90 and 120 pixels, so the width loses 30 + 60 =
    // 90 and the height 90 + 120 = 210.
    const Rect inner = Utils::GetScreenRect(Engine::UI::RectTransform::Of(child), {10, 20, 30, 40});
    EXPECT_FLOAT_EQ(inner.x, 30);
    EXPECT_FLOAT_EQ(inner.y, 90);
    EXPECT_FLOAT_EQ(inner.width, 1080 - 90);
    EXPECT_FLOAT_EQ(inner.height, 2400 - 210);
}

TEST(SafeAreaOffsetsTest, ValueOperationsAndTextForm) {
    const SafeAreaOffsets o{1, 2, 3, 4};
    // The vector's x acts on left and right, its y on bottom and top: 3 * 10 = 30 and 4 * 10 = 40.
    ExpectOffsets(o * Vector2{2, 10}, {2, 4, 30, 40});
    ExpectOffsets(o / Vector2{2, 10}, {0.5f, 1, 0.3f, 0.4f});
    ExpectOffsets(o + o, {2, 4, 6, 8});
    ExpectOffsets(o - SafeAreaOffsets{1, 1, 1, 1}, {0, 1, 2, 3});
    EXPECT_EQ(SafeAreaOffsets(0.5f, 20, 0, 30).ToString(), "(left: 0.5 right: 20 bottom: 0 top: 30");

    // The tolerance grows with the values: a gap of 0.5 passes at a million, while 0.001 is too
    // much at 1.
    EXPECT_TRUE(SafeAreaOffsets::Equals({1000000, 0, 0, 0}, {1000000.5f, 0, 0, 0}));
    EXPECT_FALSE(SafeAreaOffsets::Equals({1, 0, 0, 0}, {1.001f, 0, 0, 0}));
    const float inf = std::numeric_limits<float>::infinity();
    // Infinite offsets count as valid; only one that is not a number is rejected here.
    EXPECT_TRUE(SafeAreaOffsets(inf, 0, -inf, 0).IsValid());
    EXPECT_FALSE(SafeAreaOffsets(0, 0, 0, std::nanf("")).IsValid());
}

TEST(GenerateNameTest, ListsTheFlaggedSidesInOrder) {
    EXPECT_EQ(Utils::GenerateName("Safe Area", true, false, false, true), "Safe Area (left, top)");
    EXPECT_EQ(Utils::GenerateName("Safe Area", true, true, true, true), "Safe Area (left, right, bottom, top)");
    EXPECT_EQ(Utils::GenerateName("Safe Area", false, false, true, false), "Safe Area (bottom)");
    EXPECT_EQ(Utils::GenerateName("Safe Area", false, false, false, false), "Safe Area");
}

// For a miss the clipped ends repeat a and b, because LineCollision must then leave them
// unchanged.
struct ClipCase {
    const char* what;
    Vector2 a, b;
    bool hits;
    Vector2 clippedA, clippedB;
};

TEST(LineCollisionTest, ClipsSegmentsToTheRectangle) {
    // Touching counts as a hit: the segment from (-10, 40) follows y = x + 50 and meets the
    // rectangle only at (0, 50), so both ends land there. The one from (90, 70) keeps x + y = 160,
    // beyond the 150 of the corner (100, 50), and misses.
    const Rect rect{0, 0, 100, 50};
    const ClipCase cases[] = {
        {"inside", {10, 10}, {90, 40}, true, {10, 10}, {90, 40}},
        {"through both sides", {-50, 25}, {150, 25}, true, {0, 25}, {100, 25}},
        {"backwards keeps its direction", {150, 25}, {-50, 25}, true, {100, 25}, {0, 25}},
        {"one end inside", {50, 25}, {50, 100}, true, {50, 25}, {50, 50}},
        {"diagonal across a corner", {-10, 40}, {20, 70}, true, {0, 50}, {0, 50}},
        {"diagonal through", {-25, -25}, {75, 75}, true, {0, 0}, {50, 50}},
        {"misses past a corner", {90, 70}, {130, 30}, false, {90, 70}, {130, 30}},
        {"parallel outside", {-10, 60}, {110, 60}, false, {-10, 60}, {110, 60}},
        {"short of the rectangle", {-30, 25}, {-10, 25}, false, {-30, 25}, {-10, 25}},
        {"a point inside", {5, 5}, {5, 5}, true, {5, 5}, {5, 5}},
        {"a point outside", {-5, 5}, {-5, 5}, false, {-5, 5}, {-5, 5}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.what);
        // LineCollision writes the clipped ends back into its arguments, so each case works on
        // copies.
        Vector2 a = c.a;
        Vector2 b = c.b;
        EXPECT_EQ(Utils::LineCollision(rect, a, b), c.hits);
        EXPECT_NEAR(a.x, c.clippedA.x, 1e-4f);
        EXPECT_NEAR(a.y, c.clippedA.y, 1e-4f);
        EXPECT_NEAR(b.x, c.clippedB.x, 1e-4f);
        EXPECT_NEAR(b.y, c.clippedB.y, 1e-4f);
    }
}

TEST(DebugDrawingTest, TheHatchCoversOnlyTheUnsafeBorderAndTheOutlinesFollow) {
    const Rect screen{0, 0, 1080, 2400};
    const Rect safe{0, 60, 1080, 2250};
    std::vector<DebugLine> lines;
    Utils::DrawSafeAreaWithBorders(screen, safe, lines);

    // This has to stop the test: with fewer than 8 lines the subtraction below would wrap round
    // and the loop would run past the end.
    ASSERT_GT(lines.size(), 8u);
    const std::size_t hatch = lines.size() - 8;
    // Mean border 37.5 and span (1080 + 2400) / sqrt(2) give 197 lines, 12.5
    // apart. On this tall screen no line reaches both strips: those crossing
    // the bottom one span (1080 + 60) / sqrt(2), the top one (1080 + 90) /
    // sqrt(2), so about 1633 / 12.5 = 131 pieces; the rest lie in the safe area.
    EXPECT_NEAR(static_cast<double>(hatch), 131.0, 2.0);
    for (std::size_t i = 0; i < hatch; ++i) {
        const DebugLine& line = lines[i];
        EXPECT_EQ(line.color, (Engine::Color{1, 0, 0, 0.5f}));
        // A piece may end exactly on the edge of the safe area, so its middle is what tells on
        // which side it lies. The upper limit is the top edge at 2310, less a margin for rounding.
        const Vector2 middle = (line.from + line.to) * 0.5f;
        EXPECT_TRUE(middle.y <= 60.01f || middle.y >= 2309.99f) << middle.x << ", " << middle.y;
        EXPECT_GE(std::min(line.from.x, line.to.x), -0.01f);
        EXPECT_LE(std::max(line.from.x, line.to.x), 1080.01f);
    }
    // The outlines come last, four lines each: the screen's in red, then the safe area's in green,
    // both starting at the lower left corner.
    EXPECT_EQ(lines[hatch].color, Engine::Color::red());
    EXPECT_EQ(lines[hatch].from, Vector2(0, 0));
    EXPECT_EQ(lines[hatch + 4].color, Engine::Color::green());
    EXPECT_EQ(lines[hatch + 4].from, Vector2(0, 60));

    // Without an unsafe border only the two outlines remain.
    lines.clear();
    Utils::DrawSafeAreaWithBorders(screen, screen, lines);
    EXPECT_EQ(lines.size(), 8u);
}

}  // namespace
