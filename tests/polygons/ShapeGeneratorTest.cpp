/*
 * Checks how a list of corners becomes an outline of vertices with positions, normals, texture
 * coordinates and colours, and how corners themselves are placed, blended, compared and loaded.
 * CalculateShape refills the list it is given: it first needs a convex clockwise polygon, then
 * emits plain corners as single points and rounded ones as arcs. The expected numbers come from
 * geometry worked out by hand on rectangles centred on the origin. CheckPolygonIsConvex,
 * CrossProductLength and ArcSegments are also tested directly, so a wrong outline can be traced to
 * its step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "polygons/InvalidPolygonError.h"
#include "polygons/ShapeGenerator.h"
#include "tests/polygons/PolygonFixtures.h"

namespace QModules::ProceduralPolygons {
namespace {

using Engine::Color;
using Engine::Vector2;
using testing::CornerAt;
using testing::RectangleCorners;
using Corner = ShapeGenerator::Corner;
using Status = ShapeGenerator::ConvexStatus;
using Vertices = std::vector<ShapeGenerator::Vertex>;

constexpr float kTolerance = 1e-3f;

// A tolerance of 0 demands exact equality, which the tests use for plain corners because their
// positions involve no trigonometry.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

Vertices Shape(const std::vector<Corner>& corners, Vector2 size, bool tiledUv = false, float units = 10.0f,
               int maxVertices = 32) {
    Vertices vertices;
    ShapeGenerator::CalculateShape(vertices, corners, size, tiledUv, units, maxVertices);
    return vertices;
}

// The corner list runs bottom-left, top-left, top-right, bottom-right, yet the outline begins with
// bottom-right. Other tests index vertices with this shift of one: corner i of a plain polygon is
// vertex i + 1.
TEST(ShapeGenerator, PlainRectangleStartsWithTheLastCorner) {
    const Vertices vertices = Shape(RectangleCorners(), {200, 100});
    ASSERT_EQ(vertices.size(), 4u);
    const Vector2 positions[] = {{100, -50}, {-100, -50}, {-100, 50}, {100, 50}};
    const float d = std::numbers::sqrt2_v<float> / 2;
    const Vector2 normals[] = {{d, -d}, {-d, -d}, {-d, d}, {d, d}};
    // The coordinates are the position divided by the size, plus a half: for {100, -50} in 200 x
    // 100 that is {0.5 + 0.5, -0.5 + 0.5} = {1, 0}.
    const Vector2 uvs[] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(vertices[k].position, positions[k], 0);
        ExpectNear(vertices[k].normal, normals[k], 1e-5f);
        ExpectNear(vertices[k].uv, uvs[k], 1e-6f);
        EXPECT_FLOAT_EQ(vertices[k].deviationRatio, 1.0f);
        EXPECT_EQ(vertices[k].color, Color::white());
    }
}

TEST(ShapeGenerator, CounterClockwiseCornersRaiseAndLeaveTheListEmpty) {
    std::vector<Corner> corners = RectangleCorners();
    std::reverse(corners.begin(), corners.end());
    // The list starts with three stale vertices, so finding it empty afterwards proves that it was
    // cleared even though the call threw.
    Vertices vertices(3);
    try {
        ShapeGenerator::CalculateShape(vertices, corners, {200, 100}, false, 10, 32);
        FAIL() << "no error";
    } catch (const InvalidPolygonError& error) {
        EXPECT_STREQ(error.what(), "Incorrect vertices ordering in convex polygon");
    }
    EXPECT_TRUE(vertices.empty());
}

// Unlike reversed corners, these inputs raise no error: the caller just receives an empty list. In
// the dented list, {0, 10} dips below the line between its neighbours at height 50.
TEST(ShapeGenerator, ShortOrConcaveCornerListsGiveAnEmptyOutline) {
    const std::vector<Corner> two = {CornerAt({0, 0}), CornerAt({0, 10})};
    const std::vector<Corner> dented = {CornerAt({-50, -50}), CornerAt({-50, 50}), CornerAt({0, 10}),
                                        CornerAt({50, 50}), CornerAt({50, -50})};
    for (const auto& corners : {two, dented, std::vector<Corner>{}}) {
        Vertices vertices(2);
        ShapeGenerator::CalculateShape(vertices, corners, {100, 100}, true, 10, 32);
        EXPECT_TRUE(vertices.empty());
    }
}

struct Point final : IPositionHolder {
    explicit Point(Vector2 p) : value(p) {}
    Vector2 position() const override { return value; }
    Vector2 value;
};

// One turn against the others makes a polygon non-convex, while straight runs contradict nothing,
// so collinear points count as convex. Fewer than three points are never convex. The reversed case
// is the same square walked the other way round.
TEST(ShapeGenerator, ConvexityFollowsTheTurningDirection) {
    const struct {
        std::vector<Vector2> points;
        Status expected;
    } cases[] = {
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, Status::Convex},
        {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}, Status::ReversedConvex},
        {{{0, 0}, {1, 1}, {2, 2}}, Status::Convex},  // all collinear
        {{{0, 0}, {0, 2}, {1, 1}, {2, 2}, {2, 0}}, Status::NonConvex},
        {{{0, 0}, {0, 1}}, Status::NonConvex},
    };
    for (const auto& c : cases) {
        std::vector<Point> holders;
        std::vector<Corner> corners;
        for (const Vector2 p : c.points) {
            holders.emplace_back(p);
            corners.push_back(CornerAt(p));
        }
        // The pointers are collected in a second pass, once holders has stopped growing. Taken
        // inside the first loop, they would dangle as soon as emplace_back reallocated the vector.
        std::vector<const IPositionHolder*> pointers;
        for (const auto& h : holders) pointers.push_back(&h);
        EXPECT_EQ(ShapeGenerator::CheckPolygonIsConvex(pointers), c.expected);
        // The size 7 x 3 is unrelated to the points, and both overloads must still agree on the
        // verdict.
        EXPECT_EQ(ShapeGenerator::CheckPolygonIsConvex(corners, {7, 3}), c.expected);
    }
    // The sign is positive for a clockwise turn: going up and then right gives +1, where the usual
    // cross product of those two edges would be -1.
    EXPECT_EQ(ShapeGenerator::CrossProductLength({0, 0}, {0, 1}, {1, 1}), 1.0f);
}

TEST(ShapeGenerator, HalfRoundedCornerArcTouchesBothEdgesAtTheRoundingDistance) {
    std::vector<Corner> corners = RectangleCorners();
    // A percentage is taken of half the edge, so two neighbouring corners can each reach 1 without
    // overlapping. Here 0.5 * 50 = 25, which puts the arc's ends at {-50, 25} and {-25, 50}.
    corners[1].value = 0.5f;  // top-left
    corners[1].isPercentValue = true;
    const Vertices vertices = Shape(corners, {100, 100});

    // Bottom-right first, bottom-left, then the arc, then top-right.
    ASSERT_GE(vertices.size(), 2u + 5u + 1u);
    ExpectNear(vertices.front().position, {50, -50}, 0);
    ExpectNear(vertices[1].position, {-50, -50}, 0);
    ExpectNear(vertices.back().position, {50, 50}, 0);
    // Drops the two plain vertices before the arc and the one after it. The size assertion above
    // keeps these iterators inside the list.
    const std::vector<ShapeGenerator::Vertex> arc(vertices.begin() + 2, vertices.end() - 1);
    ExpectNear(arc.front().position, {-50, 25});
    ExpectNear(arc.back().position, {-25, 50});
    const Vector2 centre{-25, 25};
    EXPECT_NEAR(Vector2::Distance(centre, {-50, 50}), 25 * std::numbers::sqrt2_v<float>, kTolerance);
    for (std::size_t k = 0; k < arc.size(); ++k) {
        EXPECT_NEAR(Vector2::Distance(arc[k].position, centre), 25.0f, kTolerance);
        // Inside the arc both neighbours are arc points: the normal is radial.
        if (k > 0 && k + 1 < arc.size()) ExpectNear(arc[k].normal, (arc[k].position - centre).normalized());
    }
    // Quarter arc of length 39.27 over 10 units: 4 segments, 5 points.
    EXPECT_EQ(arc.size(), 5u);
}

TEST(ShapeGenerator, FullyRoundedSquareIsACircleWithoutDoubledPoints) {
    // Four arcs of 9 points make 36, but each arc ends where the next begins. Keeping those 4
    // joints once leaves 32, which would otherwise contain zero-length edges.
    const Vertices vertices = Shape(RectangleCorners(1.0f, true), {100, 100});
    // Quarter arcs of 78.54 give 8 segments: 9 + 8 + 8 + 7 points.
    ASSERT_EQ(vertices.size(), 32u);
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        SCOPED_TRACE(k);
        const auto& vertex = vertices[k];
        EXPECT_NEAR(vertex.position.magnitude(), 50.0f, kTolerance);
        ExpectNear(vertex.normal, vertex.position.normalized(), 1e-3f);
        const Vector2 next = vertices[(k + 1) % vertices.size()].position;
        // Neighbours are 1/32 of a turn apart, so the chord is 2 * 50 * sin(pi / 32), about 9.8.
        // The modulo includes the step from the last vertex back to the first.
        EXPECT_NEAR(Vector2::Distance(vertex.position, next), 2 * 50 * std::sin(std::numbers::pi_v<float> / 32), 0.01f);
    }
}

TEST(ShapeGenerator, ArcSegmentsRoundHalfToEvenWithAFloorOfFour) {
    // Ties go to the even count: 4.5 gives 4, while 5.5 and 6.5 both give 6. The floor of 4
    // outranks a smaller maximum when the raw count is low (3 with a maximum of 2 gives 4), but a
    // raw count of 10 is cut to 2. Zero units make the quotient infinite or not a number, and both
    // fall back to 4.
    const struct {
        float arcLength;
        float units;
        int maxVertices;
        int expected;
    } cases[] =
        {
            {39, 10, 32, 4}, {45, 10, 32, 4},    {55, 10, 32, 6},         {55, 10, 5, 5},
            {65, 10, 32, 6}, {39, 0, 32, 4},     {0, 0, 32, 4},           {30, 10, 2, 4},
            {100, 10, 2, 2}, {1000, 10, 32, 32}, {1e20f, 1e-10f, 32, 32},  // finite beyond the integer range
        };
    for (const auto& c : cases)
        EXPECT_EQ(ShapeGenerator::ArcSegments(c.arcLength, c.units, c.maxVertices), c.expected)
            << c.arcLength << " / " << c.units << " max " << c.maxVertices;
}

TEST(ShapeGenerator, RoundedCornerGetsItsSegmentCount) {
    // Inverts arc length = radius * pi / 2 to find the rounding; 39 needs about 24.8. The square
    // is 1000 wide so that no edge limits the radius, and subtracting the three plain corners
    // leaves segments + 1 points.
    const auto arcPoints = [](float arcLength, float units, int maxVertices) {
        std::vector<Corner> corners = RectangleCorners();
        corners[1].value = arcLength / (std::numbers::pi_v<float> / 2);  // a right angle: radius = rounding
        return Shape(corners, {1000, 1000}, false, units, maxVertices).size() - 3;
    };
    EXPECT_EQ(arcPoints(39, 10, 32), 5u);
    EXPECT_EQ(arcPoints(56, 10, 32), 7u);
    EXPECT_EQ(arcPoints(56, 10, 5), 6u);
    EXPECT_EQ(arcPoints(200, 0, 32), 5u);
}

TEST(ShapeGenerator, StraightAndDegenerateCornersStayPlain) {
    // A rounded corner in the middle of the top edge is straight.
    std::vector<Corner> corners = RectangleCorners();
    // The anchor {0.5, 1} puts the corner at {0, 50}. Inserted at index 2, it appears as vertex 3
    // because the outline starts with the last corner.
    corners.insert(corners.begin() + 2, Corner::Create({0, 0}, {0.5f, 1}, 20, false, Color::red()));
    Vertices vertices = Shape(corners, {200, 100});
    ASSERT_EQ(vertices.size(), 5u);
    const auto& middle = vertices[3];
    ExpectNear(middle.position, {0, 50}, 0);
    ExpectNear(middle.normal, {0, 1}, 1e-6f);
    EXPECT_FLOAT_EQ(middle.deviationRatio, 0.0f);
    EXPECT_EQ(middle.color, Color::red());

    // Two coincident corners: the edge between them has no length, so both
    // are plain even though every corner asks for a rounding.
    corners = RectangleCorners(10);
    corners.push_back(corners.back());
    vertices = Shape(corners, {200, 100});
    std::size_t atBottomRight = 0;
    // The exact comparison counts points lying on the corner itself. An arc of rounding 10 would
    // begin and end away from it, so a count of 2 means both copies stayed unrounded.
    for (const auto& vertex : vertices) atBottomRight += vertex.position == Vector2{100, -50} ? 1 : 0;
    EXPECT_EQ(atBottomRight, 2u);
}

TEST(ShapeGenerator, TiledTextureRunsAlongThePerimeterAndClosesTheSeam) {
    // The perimeter is 600 and the walk starts at bottom-right: 200 along the bottom, 100 up the
    // left, 200 along the top and 100 down the right. The fifth vertex repeats the first with u =
    // 1, so the last edge does not run back to 0.
    const Vertices vertices = Shape(RectangleCorners(), {200, 100}, true);
    ASSERT_EQ(vertices.size(), 5u);
    const float expectedU[] = {0, 200.0f / 600, 300.0f / 600, 500.0f / 600, 1};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(vertices[k].uv.x, expectedU[k]) << k;
        EXPECT_EQ(vertices[k].uv.y, 0.0f);
    }
    EXPECT_EQ(vertices[4].position, vertices[0].position);
    EXPECT_EQ(vertices[4].normal, vertices[0].normal);
}

TEST(ShapeGeneratorCorner, PositionLerpEqualityAndLoading) {
    Corner corner = Corner::Create({10, -5}, {1, 0}, 3, false, Color::red());
    EXPECT_TRUE(corner.m_hasColorSerializedData);
    // The anchor is measured from the centre: x = (1 - 0.5) * 200 + 10 = 110 and y = (0 - 0.5) *
    // 100 - 5 = -55. SetPosition solves the same sum for the offset and leaves the anchor alone.
    ExpectNear(corner.GetPosition({200, 100}), {110, -55}, 0);
    corner.SetPosition({200, 100}, {0, 0});
    ExpectNear(corner.offset, {-100, 50}, 0);
    EXPECT_EQ(corner.anchor, (Vector2{1, 0}));

    const Corner a = Corner::Create({0, 0}, {0, 0}, 10, false, Color::black());
    const Corner b = Corner::Create({10, 20}, {1, 1}, 20, false, Color::white());
    const Corner mid = Corner::Lerp(a, b, 0.5f);
    ExpectNear(mid.offset, {5, 10}, 0);
    ExpectNear(mid.anchor, {0.5f, 0.5f}, 0);
    EXPECT_EQ(mid.value, 15.0f);
    EXPECT_FALSE(mid.isPercentValue);
    EXPECT_EQ(mid.color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Corner::Lerp(a, b, 7).Equals(b)) << "t is clamped";
    Corner percent = b;
    percent.isPercentValue = true;
    // An absolute and a percentage rounding cannot be blended as numbers. The plain blend would be
    // 10 + 0.25 * 10 = 12.5; instead the result is already a percentage and still 0.
    const Corner mixed = Corner::Lerp(a, percent, 0.25f);
    EXPECT_EQ(mixed.value, 0.0f);
    EXPECT_TRUE(mixed.isPercentValue);

    Corner unmarked = a;
    unmarked.m_hasColorSerializedData = false;
    EXPECT_TRUE(unmarked.Equals(a)) << "the marker is not compared";
    EXPECT_EQ(unmarked.GetHashCode(), a.GetHashCode());
    Corner nudged = a;
    // The offset is compared with a tolerance, so 4e-6 passes, while the rounding value is exact
    // and fails at 10.0001.
    nudged.offset.x += 4e-6f;
    EXPECT_TRUE(nudged.Equals(a));
    nudged.value = 10.0001f;
    EXPECT_FALSE(nudged.Equals(a));

    // Without the marker the colour counts as never stored, so loading replaces it with white and
    // sets the marker. Black as the starting colour makes the replacement visible.
    unmarked.OnLoadedFromContent();
    EXPECT_EQ(unmarked.color, Color::white());
    EXPECT_TRUE(unmarked.m_hasColorSerializedData);
    Corner stored = a;
    stored.OnLoadedFromContent();
    EXPECT_EQ(stored.color, Color::black()) << "a stored colour is kept";
}

}  // namespace
}  // namespace QModules::ProceduralPolygons
