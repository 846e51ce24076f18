#include "engine/render/TriangleGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine::Render {
namespace {

// A polygon of up to eight corners: a cut adds at most one corner to it.
struct Polygon {
    std::array<UI::UIVertex, 8> corners;
    std::size_t count = 0;
};

// Keeps the part of `in` where `distance` is not negative.
template <class Distance>
void Cut(const Polygon& in, Polygon& out, Distance distance) {
    out.count = 0;
    for (std::size_t i = 0; i < in.count; ++i) {
        const UI::UIVertex& a = in.corners[i];
        const UI::UIVertex& b = in.corners[(i + 1) % in.count];
        const float da = distance(a);
        const float db = distance(b);
        if (da >= 0.0f) out.corners[out.count++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) out.corners[out.count++] = Interpolate(a, b, da / (da - db));
    }
}

float Area(const UI::UIVertex& a, const UI::UIVertex& b, const UI::UIVertex& c) {
    const Vector3 ab = b.position - a.position;
    const Vector3 ac = c.position - a.position;
    return 0.5f * std::fabs(ab.x * ac.y - ab.y * ac.x);
}

// Eight levels cut a triangle into 65536 pieces, far more than any screen
// needs; the bound only stops input that is not a number.
constexpr int kMaxSplitDepth = 8;

void Split(const UI::UIVertex& a, const UI::UIVertex& b, const UI::UIVertex& c, float maxArea, int depth,
           std::vector<UI::UIVertex>& outVertices, std::vector<std::uint32_t>& outIndices) {
    if (depth >= kMaxSplitDepth || Area(a, b, c) <= maxArea) {
        const auto first = static_cast<std::uint32_t>(outVertices.size());
        outVertices.insert(outVertices.end(), {a, b, c});
        outIndices.insert(outIndices.end(), {first, first + 1, first + 2});
        return;
    }
    const UI::UIVertex ab = Interpolate(a, b, 0.5f);
    const UI::UIVertex bc = Interpolate(b, c, 0.5f);
    const UI::UIVertex ca = Interpolate(c, a, 0.5f);
    Split(a, ab, ca, maxArea, depth + 1, outVertices, outIndices);
    Split(ab, b, bc, maxArea, depth + 1, outVertices, outIndices);
    Split(ca, bc, c, maxArea, depth + 1, outVertices, outIndices);
    Split(ab, bc, ca, maxArea, depth + 1, outVertices, outIndices);
}

}  // namespace

UI::UIVertex Interpolate(const UI::UIVertex& a, const UI::UIVertex& b, float t) {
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
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (Area(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]) > maxArea) return true;
    }
    return false;
}

void SplitLargeTriangles(std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices, float maxArea,
                         std::vector<UI::UIVertex>& outVertices, std::vector<std::uint32_t>& outIndices) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Split(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], maxArea, 0, outVertices,
              outIndices);
    }
}

}  // namespace Engine::Render
