#pragma once
// Cutting triangles up for what a backend can take: clipping one triangle
// to an axis-aligned rectangle, and splitting triangles that are too large
// into smaller ones. Corners keep the triangle's winding; position, colour
// and texture coordinates are interpolated along the cuts.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIVertex.h"

namespace Engine::Render {

// The vertex at `t` along the way from `a` to `b`.
[[nodiscard]] UI::UIVertex Interpolate(const UI::UIVertex& a, const UI::UIVertex& b, float t);

// A triangle cut by the four sides keeps at most seven corners.
using ClippedPolygon = std::array<UI::UIVertex, 7>;

// Writes the part of `triangle` inside `area` (x and y only) to `out` and
// returns its corner count: 0 when nothing is inside, else 3 to 7.
std::size_t ClipTriangle(const std::array<UI::UIVertex, 3>& triangle, const Rect& area, ClippedPolygon& out);

// Whether the six indices at `quad` make two triangles that together are an
// upright rectangle of one colour with its texture upright on it (u follows
// x alone, v follows y alone): what the software backend draws as a scaled
// copy rather than triangle by triangle, much faster and without the
// rasteriser's limits.
[[nodiscard]] bool IsUprightQuad(std::span<const UI::UIVertex> vertices, const std::uint32_t* quad);

// The part of the upright quad at `quad` inside `area` as an upright quad
// of four corners in the quad's own order (indices 0 to 3 for the six of
// `quad`, written to `outIndices`); false when nothing is inside.
bool ClipUprightQuad(std::span<const UI::UIVertex> vertices, const std::uint32_t* quad, const Rect& area,
                     std::array<UI::UIVertex, 4>& outCorners, std::array<std::uint32_t, 6>& outIndices);

// Whether a triangle of `indices` (three per triangle, into `vertices`)
// covers more than `maxArea` square pixels; upright quads do not count.
[[nodiscard]] bool HasTriangleLargerThan(std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices,
                                         float maxArea);

// Appends the triangles of `indices` to `outVertices` / `outIndices`
// (indices from the start of `outVertices`), each split at its edge
// midpoints into four, again and again, until no piece covers more than
// `maxArea` square pixels (at most a few levels: the pieces of a
// screen-sized triangle). Upright quads are copied whole.
void SplitLargeTriangles(std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices, float maxArea,
                         std::vector<UI::UIVertex>& outVertices, std::vector<std::uint32_t>& outIndices);

// Appends the part of the triangles of `indices` inside `area` to
// `outVertices` / `outIndices`: pieces wholly inside as they are, upright
// quads across the edge cut as upright quads (so that a software backend
// can still copy them whole), other triangles cut on their own; pieces
// outside are left out.
void ClipToArea(std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices, const Rect& area,
                std::vector<UI::UIVertex>& outVertices, std::vector<std::uint32_t>& outIndices);

}  // namespace Engine::Render
