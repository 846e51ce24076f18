#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <numbers>

#include "polygons/ShapeGenerator.h"
#include "tests/polygons/PolygonFixtures.h"

namespace QModules::ProceduralPolygons {
namespace {

using Engine::Vector2;
using testing::CornerAt;
using Corner = ShapeGenerator::Corner;

// Coordinates on a 1/128 grid: differences stay exact in float, so a corner
// inserted halfway along an edge is exactly collinear (a straight corner).
double Snap(double value) { return std::round(value * 128.0) / 128.0; }

double Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
}

// Signed distance of p from the line through a and b, positive on the left.
double LeftOf(Vector2 a, Vector2 b, Vector2 p) { return Cross(a, b, p) / Vector2::Distance(a, b); }

// Corners on an ellipse, listed clockwise (angles decreasing, y up), some
// edges split by a straight corner.
std::vector<Vector2> ConvexClockwisePoints() {
    const int count = *rc::gen::inRange(3, 13);
    const double radiusX = *rc::gen::inRange(50, 500);
    const double radiusY = *rc::gen::inRange(50, 500);
    // Angular gaps of 1 to 20 parts of the full turn keep neighbours apart
    // and clearly turning.
    const auto gaps = *rc::gen::container<std::vector<int>>(static_cast<std::size_t>(count), rc::gen::inRange(1, 21));
    int total = 0;
    for (const int gap : gaps) total += gap;
    std::vector<Vector2> points;
    int travelled = 0;
    for (const int gap : gaps) {
        const double angle = -2.0 * std::numbers::pi * travelled / total;  // decreasing: clockwise
        points.push_back(
            {static_cast<float>(Snap(radiusX * std::cos(angle))), static_cast<float>(Snap(radiusY * std::sin(angle)))});
        travelled += gap;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()], c = points[(i + 2) % points.size()];
        RC_PRE(Cross(a, b, c) < -1e-3);  // strictly turning right after snapping
    }
    std::vector<Vector2> withStraight;
    for (std::size_t i = 0; i < points.size(); ++i) {
        withStraight.push_back(points[i]);
        if (*rc::gen::inRange(0, 5) == 0) withStraight.push_back((points[i] + points[(i + 1) % points.size()]) * 0.5f);
    }
    return withStraight;
}

Corner RoundedCorner(Vector2 position) {
    switch (*rc::gen::inRange(0, 3)) {
        case 0: return CornerAt(position);
        case 1: return CornerAt(position, static_cast<float>(*rc::gen::inRange(2, 200)));
        default: return CornerAt(position, *rc::gen::inRange(20, 150) / 100.0f, true);
    }
}

RC_GTEST_PROP(OutlineProperty, ConvexClockwiseCornersGiveAClosedOutwardOutline, ()) {
    std::vector<Corner> corners;
    for (const Vector2 p : ConvexClockwisePoints()) corners.push_back(RoundedCorner(p));
    const bool tiledUv = *rc::gen::arbitrary<bool>();
    const float units = *rc::gen::inRange(0, 41) / 2.0f;
    const int maxVertices = *rc::gen::inRange(1, 41);

    std::vector<ShapeGenerator::Vertex> outline;
    ShapeGenerator::CalculateShape(outline, corners, {300, 200}, tiledUv, units, maxVertices);
    RC_ASSERT(outline.size() >= 3u);

    if (tiledUv) {
        const auto seam = outline.back();
        outline.pop_back();
        RC_ASSERT(seam.position == outline.front().position);
        RC_ASSERT(seam.uv.x == 1.0f);
        for (std::size_t k = 1; k < outline.size(); ++k) RC_ASSERT(outline[k].uv.x >= outline[k - 1].uv.x);
    }

    double extent = 0;
    for (const auto& c : corners)
        extent = std::max({extent, std::fabs(double(c.offset.x)), std::fabs(double(c.offset.y))});
    const double tolerance = 1e-4 * extent;

    double twiceArea = 0;
    const std::size_t n = outline.size();
    for (std::size_t k = 0; k < n; ++k) {
        const auto& vertex = outline[k];
        const Vector2 next = outline[(k + 1) % n].position;
        twiceArea += double(vertex.position.x) * next.y - double(next.x) * vertex.position.y;

        RC_ASSERT(std::fabs(vertex.normal.magnitude() - 1.0f) < 1e-3f);
        for (std::size_t j = 0; j < n; ++j) {
            if (j == k) continue;
            const Vector2 other = outline[j].position;
            RC_ASSERT(Vector2::Distance(other, vertex.position) > 1e-3f);
            // The normal supports the outline: nothing lies beyond it.
            RC_ASSERT(Vector2::Dot(vertex.normal, other - vertex.position) <= tolerance);
        }
        // Rounding only cuts corners off: the outline stays within the polygon.
        for (std::size_t i = 0; i < corners.size(); ++i)
            RC_ASSERT(LeftOf(corners[i].offset, corners[(i + 1) % corners.size()].offset, vertex.position) <=
                      tolerance);
    }
    RC_ASSERT(twiceArea < 0);  // clockwise
}

}  // namespace
}  // namespace QModules::ProceduralPolygons
