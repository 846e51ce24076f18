/*
 * Walks a triangle list six indices at a time, treating upright quads as one piece and other
 * triangles one by one, to clip them to a rectangle or split them by area. The quad test decides
 * which path a piece takes, and the quad helpers rely on it having passed. Plain triangles go
 * through half-plane cuts or midpoint splits, which make their new vertices by linear
 * interpolation. Results are appended to the caller's vectors with indices counted from the start
 * of the output vertices, so several calls can fill the same pair.
 */
#include "engine/render/TriangleGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine::Render {
namespace {

// A polygon of up to eight corners: a cut adds at most one corner to it.
struct Polygon {
    // Three corners plus one for each of the four sides make seven, so eight leaves one spare and
    // the result fits a ClippedPolygon.
    std::array<UI::UIVertex, 8> corners;
    std::size_t count = 0;
};

// Keeps the part of `in` where `distance` is not negative.
template <class Distance>
void Cut(const Polygon& in, Polygon& out, Distance distance) {
    // `in` and `out` must be different polygons, since `in` is still read while `out` fills.
    out.count = 0;
    for (std::size_t i = 0; i < in.count; ++i) {
        const UI::UIVertex& a = in.corners[i];
        const UI::UIVertex& b = in.corners[(i + 1) % in.count];
        const float da = distance(a);
        const float db = distance(b);
        if (da >= 0.0f) out.corners[out.count++] = a;
        // The edge crosses the line, so the signs differ and the divisor is not zero. With da = 3
        // and db = -1 the new corner lies at t = 3 / 4. Emitting it after `a` keeps the corners in
        // winding order.
        if ((da >= 0.0f) != (db >= 0.0f)) out.corners[out.count++] = Interpolate(a, b, da / (da - db));
    }
}

// Half the cross product of two edges, in x and y only; the absolute value makes either winding
// give the same area. Corners (0,0), (4,0), (0,2) give 4.
float Area(const UI::UIVertex& a, const UI::UIVertex& b, const UI::UIVertex& c) {
    const Vector3 ab = b.position - a.position;
    const Vector3 ac = c.position - a.position;
    return 0.5f * std::fabs(ab.x * ac.y - ab.y * ac.x);
}

// Eight levels cut a triangle into 65536 pieces, far more than any screen
// needs; the bound only stops input that is not a number.
constexpr int kMaxSplitDepth = 8;

// Each level quarters the area: 100 with a `maxArea` of 10 goes to 25, then 6.25, so it ends as 16
// pieces. Pieces share no vertices, each appends three of its own.
void Split(const UI::UIVertex& a, const UI::UIVertex& b, const UI::UIVertex& c, float maxArea, int depth,
           std::vector<UI::UIVertex>& outVertices, std::vector<std::uint32_t>& outIndices) {
    if (depth >= kMaxSplitDepth || Area(a, b, c) <= maxArea) {
        // Read before the insert, so that it is the index of this piece's first corner.
        const auto first = static_cast<std::uint32_t>(outVertices.size());
        outVertices.insert(outVertices.end(), {a, b, c});
        outIndices.insert(outIndices.end(), {first, first + 1, first + 2});
        return;
    }
    const UI::UIVertex ab = Interpolate(a, b, 0.5f);
    const UI::UIVertex bc = Interpolate(b, c, 0.5f);
    const UI::UIVertex ca = Interpolate(c, a, 0.5f);
    // Three pieces at the corners and the middle one last, each listed so that it winds like the
    // whole triangle.
    Split(a, ab, ca, maxArea, depth + 1, outVertices, outIndices);
    Split(ab, b, bc, maxArea, depth + 1, outVertices, outIndices);
    Split(ca, bc, c, maxArea, depth + 1, outVertices, outIndices);
    Split(ab, bc, ca, maxArea, depth + 1, outVertices, outIndices);
}

// The distinct vertices of six indices, in order of first use, and for
// each index the position of its vertex among them; returns their count
// (more than four stops the count at five).
std::size_t DistinctCorners(const std::uint32_t* quad, std::array<std::uint32_t, 4>& corners,
                            std::array<std::uint32_t, 6>& positions) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        // Searches the filled part alone: the unused slots hold 0, which would otherwise pass for
        // a vertex index already seen.
        const auto end = corners.begin() + static_cast<long>(count);
        const auto at = static_cast<std::uint32_t>(std::find(corners.begin(), end, quad[i]) - corners.begin());
        // A failed search ends at `count`, which is also the slot the new vertex gets, so `at` is
        // right in both cases. Indices 7 8 9 9 8 10 give corners 7 8 9 10 and positions 0 1 2 2 1
        // 3.
        if (at == count) {
            if (count == 4) return 5;
            corners[count++] = quad[i];
        }
        positions[i] = at;
    }
    return count;
}

// Calls `triangles(first, count)` for runs of plain triangles and
// `quad(first)` for upright quads, walking `indices` in order, until a call
// returns false.
template <class Triangles, class Quad>
void ForEachPiece(std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices, Triangles triangles,
                  Quad quad) {
    // A quad is recognised only where its six indices start at a multiple of six from the
    // beginning of the list.
    std::size_t i = 0;
    for (; i + 6 <= indices.size(); i += 6) {
        const bool goOn = IsUprightQuad(vertices, indices.data() + i) ? quad(i) : triangles(i, 6);
        if (!goOn) return;
    }
    // One triangle may be left over: 15 indices make two groups of six and a last call at 12. One
    // or two stray indices are ignored.
    if (i + 3 <= indices.size()) triangles(i, 3);
}

// Points on the border count as inside, in line with `Cut`, which keeps a distance of 0.
bool Inside(const UI::UIVertex& vertex, const Rect& area) {
    return vertex.position.x >= area.xMin() && vertex.position.x <= area.xMax() && vertex.position.y >= area.yMin() &&
           vertex.position.y <= area.yMax();
}

// Appends the four corners of the upright quad at `quad` and its six indices.
void AppendQuad(std::span<const UI::UIVertex> vertices, const std::uint32_t* quad,
                std::vector<UI::UIVertex>& outVertices, std::vector<std::uint32_t>& outIndices) {
    const auto base = static_cast<std::uint32_t>(outVertices.size());
    std::array<std::uint32_t, 4> corners{};
    std::array<std::uint32_t, 6> positions{};
    // The count is not checked: the caller must have passed IsUprightQuad, which guarantees four
    // distinct corners.
    DistinctCorners(quad, corners, positions);
    for (const std::uint32_t corner : corners) outVertices.push_back(vertices[corner]);
    for (const std::uint32_t position : positions) outIndices.push_back(base + position);
}

}  // namespace

// Compares floats exactly, so a quad turned even slightly fails and is handled as two triangles.
bool IsUprightQuad(std::span<const UI::UIVertex> vertices, const std::uint32_t* quad) {
    std::array<std::uint32_t, 4> corners{};
    std::array<std::uint32_t, 6> positions{};
    if (DistinctCorners(quad, corners, positions) != 4) return false;
    const UI::UIVertex& first = vertices[corners[0]];
    const UI::UIVertex* opposite = nullptr;
    for (const std::uint32_t index : corners) {
        const UI::UIVertex& v = vertices[index];
        if (v.color != first.color) return false;
        // The corner that differs from the first on both axes; together the two fix both x values
        // and both y values of the rectangle.
        if (v.position.x != first.position.x && v.position.y != first.position.y) opposite = &v;
    }
    // No such corner means the shape has no area to span, for example four vertices on one upright
    // line.
    if (opposite == nullptr) return false;
    // One corner at each corner of the rectangle, and the texture
    // coordinates the same along each side.
    std::array<bool, 4> seen{};
    for (const std::uint32_t index : corners) {
        const UI::UIVertex& v = vertices[index];
        const bool atFirstX = v.position.x == first.position.x;
        const bool atFirstY = v.position.y == first.position.y;
        if (!atFirstX && v.position.x != opposite->position.x) return false;
        if (!atFirstY && v.position.y != opposite->position.y) return false;
        if ((atFirstX ? first.uv0.x : opposite->uv0.x) != v.uv0.x) return false;
        if ((atFirstY ? first.uv0.y : opposite->uv0.y) != v.uv0.y) return false;
        // Slot 0 is the first corner, 1 the other x, 2 the other y, 3 the opposite corner. Two
        // vertices at the same place share a slot and leave another empty, which fails the test
        // below.
        seen[(atFirstX ? 0 : 1) + (atFirstY ? 0 : 2)] = true;
    }
    return std::all_of(seen.begin(), seen.end(), [](bool corner) { return corner; });
}

// Needs a quad that passed IsUprightQuad: the search for the opposite corner is dereferenced
// without a check. `outIndices` is written even when the result is false.
bool ClipUprightQuad(std::span<const UI::UIVertex> vertices, const std::uint32_t* quad, const Rect& area,
                     std::array<UI::UIVertex, 4>& outCorners, std::array<std::uint32_t, 6>& outIndices) {
    std::array<std::uint32_t, 4> corners{};
    DistinctCorners(quad, corners, outIndices);
    const UI::UIVertex& a = vertices[corners[0]];
    const UI::UIVertex& b = vertices[*std::find_if(corners.begin(), corners.end(), [&](std::uint32_t index) {
        return vertices[index].position.x != a.position.x && vertices[index].position.y != a.position.y;
    })];
    const float xLow = std::min(a.position.x, b.position.x);
    const float yLow = std::min(a.position.y, b.position.y);
    const float left = std::max(xLow, area.xMin());
    const float right = std::min(std::max(a.position.x, b.position.x), area.xMax());
    const float top = std::max(yLow, area.yMin());
    const float bottom = std::min(std::max(a.position.y, b.position.y), area.yMax());
    // A quad that merely touches the area is outside: x from 0 to 10 against an area starting at
    // 10 gives left = right = 10.
    if (left >= right || top >= bottom) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        UI::UIVertex corner = vertices[corners[i]];
        // Each corner stays on its own side, whichever corner the quad starts with, so order and
        // winding survive and `outIndices` stays valid.
        const float x = corner.position.x == xLow ? left : right;
        const float y = corner.position.y == yLow ? top : bottom;
        // On an upright quad u runs linearly with x, and v with y.
        corner.uv0.x = a.uv0.x + (b.uv0.x - a.uv0.x) * (x - a.position.x) / (b.position.x - a.position.x);
        // `b` differs from `a` on both axes, so neither divisor is zero. With v from 0 to 1 over y
        // from 0 to 100, a cut at y = 25 gives 0.25, also when `a` is the corner at 100: 1 - 0.75.
        corner.uv0.y = a.uv0.y + (b.uv0.y - a.uv0.y) * (y - a.position.y) / (b.position.y - a.position.y);
        corner.position.x = x;
        corner.position.y = y;
        outCorners[i] = corner;
    }
    return true;
}

UI::UIVertex Interpolate(const UI::UIVertex& a, const UI::UIVertex& b, float t) {
    // Works in float so that a falling channel and fractions come out right: 200 to 100 at 0.25 is
    // 175. With `t` from 0 to 1 the result stays within a byte.
    const auto channel = [t](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(
            Mathf::RoundToInt(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t));
    };
    return {a.position + (b.position - a.position) * t,
            {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
             channel(a.color.a, b.color.a)},
            a.uv0 + (b.uv0 - a.uv0) * t};
}

std::size_t ClipTriangle(const std::array<UI::UIVertex, 3>& triangle, const Rect& area, ClippedPolygon& out) {
    // The two buffers swap roles at each cut; after an even number of cuts the result is back in
    // `first`. Each distance is positive towards the inside of its side.
    Polygon first;
    Polygon second;
    std::copy(triangle.begin(), triangle.end(), first.corners.begin());
    first.count = 3;
    Cut(first, second, [&area](const UI::UIVertex& v) { return v.position.x - area.xMin(); });
    Cut(second, first, [&area](const UI::UIVertex& v) { return area.xMax() - v.position.x; });
    Cut(first, second, [&area](const UI::UIVertex& v) { return v.position.y - area.yMin(); });
    Cut(second, first, [&area](const UI::UIVertex& v) { return area.yMax() - v.position.y; });
    if (first.count < 3) return 0;
    std::copy_n(first.corners.begin(), first.count, out.begin());
    return first.count;
}

bool HasTriangleLargerThan(std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices,
                           float maxArea) {
    bool larger = false;
    ForEachPiece(
        vertices, indices,
        [&](std::size_t first, std::size_t count) {
            // `larger` ends this loop, and returning false then ends the walk, so the first
            // triangle that is too large settles the answer.
            for (std::size_t i = first; i < first + count && !larger; i += 3) {
                larger = Area(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]) > maxArea;
            }
            return !larger;
        },
        [](std::size_t) { return true; });
    return larger;
}

void SplitLargeTriangles(std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices, float maxArea,
                         std::vector<UI::UIVertex>& outVertices, std::vector<std::uint32_t>& outIndices) {
    // `vertices` must not view `outVertices`, whose storage may move as it grows.
    ForEachPiece(
        vertices, indices,
        [&](std::size_t first, std::size_t count) {
            for (std::size_t i = first; i < first + count; i += 3) {
                Split(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], maxArea, 0,
                      outVertices, outIndices);
            }
            return true;
        },
        [&](std::size_t first) {
            AppendQuad(vertices, indices.data() + first, outVertices, outIndices);
            return true;
        });
}

void ClipToArea(std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices, const Rect& area,
                std::vector<UI::UIVertex>& outVertices, std::vector<std::uint32_t>& outIndices) {
    ForEachPiece(
        vertices, indices,
        [&](std::size_t first, std::size_t count) {
            ClippedPolygon polygon;
            for (std::size_t i = first; i < first + count; i += 3) {
                const std::array<UI::UIVertex, 3> triangle{vertices[indices[i]], vertices[indices[i + 1]],
                                                           vertices[indices[i + 2]]};
                std::size_t corners = 3;
                // Spares a triangle that is wholly inside the four cuts.
                if (std::all_of(triangle.begin(), triangle.end(), [&](const UI::UIVertex& v) { return Inside(v, area); })) {
                    std::copy(triangle.begin(), triangle.end(), polygon.begin());
                } else {
                    corners = ClipTriangle(triangle, area, polygon);
                }
                const auto base = static_cast<std::uint32_t>(outVertices.size());
                outVertices.insert(outVertices.end(), polygon.begin(), polygon.begin() + static_cast<long>(corners));
                // A fan around the first corner, valid because a clipped triangle is convex. Five
                // corners give 0 1 2, 0 2 3 and 0 3 4; with a count of 0 nothing is appended.
                for (std::uint32_t corner = 2; corner < corners; ++corner) {
                    outIndices.insert(outIndices.end(), {base, base + corner - 1, base + corner});
                }
            }
            return true;
        },
        [&](std::size_t first) {
            const std::uint32_t* quad = indices.data() + first;
            if (std::all_of(quad, quad + 6, [&](std::uint32_t index) { return Inside(vertices[index], area); })) {
                AppendQuad(vertices, quad, outVertices, outIndices);
                return true;
            }
            std::array<UI::UIVertex, 4> corners;
            std::array<std::uint32_t, 6> positions{};
            // Nothing of this quad is inside, but the walk must go on to the pieces after it,
            // hence true.
            if (!ClipUprightQuad(vertices, quad, area, corners, positions)) return true;
            const auto base = static_cast<std::uint32_t>(outVertices.size());
            outVertices.insert(outVertices.end(), corners.begin(), corners.end());
            for (const std::uint32_t position : positions) outIndices.push_back(base + position);
            return true;
        });
}

}  // namespace Engine::Render
