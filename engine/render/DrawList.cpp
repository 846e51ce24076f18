/*
 * Collects one frame's triangles into a shared vertex array, an index array and a list of
 * commands. AddQuad builds four vertices and passes them to Add, which drops appends that would
 * show nothing and sends the rest to Append, through AddClipped when they cross the visible area's
 * edge. Append alone writes to the three arrays, so the offsets stored in a command stay in step
 * with them.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureRegistry.h"
#include "engine/render/TriangleGeometry.h"

namespace Engine::Render {
namespace {

// The rectangle around the positions; none when one is not a number.
std::optional<Rect> Bounds(std::span<const UI::UIVertex> vertices) {
    // Reads the first vertex unchecked, so the span must not be empty; Add returns early for that
    // case.
    Vector2 low = {vertices.front().position.x, vertices.front().position.y};
    Vector2 high = low;
    for (const UI::UIVertex& vertex : vertices) {
        const float x = vertex.position.x;
        const float y = vertex.position.y;
        // Tested explicitly because std::min and std::max can pass over a NaN, giving a rectangle
        // that looks valid.
        if (std::isnan(x) || std::isnan(y)) return std::nullopt;
        low = {std::min(low.x, x), std::min(low.y, y)};
        high = {std::max(high.x, x), std::max(high.y, y)};
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

// Touching edges count as enclosed, so a quad that exactly fills the area skips the cutting.
bool Encloses(const Rect& outer, const Rect& inner) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
}

}  // namespace

void DrawList::Add(TextureId texture, std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices,
                   std::optional<Rect> clip) {
    if (indices.empty() || vertices.empty()) return;
    // Blending leaves the target as it is under a fully transparent shape,
    // so it need not be drawn (faded-out glows and flashes are common).
    if (std::all_of(vertices.begin(), vertices.end(), [](const UI::UIVertex& v) { return v.color.a == 0; })) return;
    if (m_visibleArea) {
        const std::optional<Rect> bounds = Bounds(vertices);
        if (!bounds || !bounds->Overlaps(*m_visibleArea)) return;
        if (!Encloses(*m_visibleArea, *bounds)) {
            AddClipped(texture, vertices, indices, clip);
            return;
        }
    }
    Append(texture, vertices, indices, clip);
}

void DrawList::AddClipped(TextureId texture, std::span<const UI::UIVertex> vertices,
                          std::span<const std::uint32_t> indices, std::optional<Rect> clip) {
    m_clippedVertices.clear();
    m_clippedIndices.clear();
    ClipToArea(vertices, indices, *m_visibleArea, m_clippedVertices, m_clippedIndices);
    // Appending an empty result could open a command with no triangles and keep later appends from
    // joining the one before it.
    if (!m_clippedIndices.empty()) Append(texture, m_clippedVertices, m_clippedIndices, clip);
}

void DrawList::Append(TextureId texture, std::span<const UI::UIVertex> vertices,
                      std::span<const std::uint32_t> indices, std::optional<Rect> clip) {
    // An image on an atlas page is drawn from the page: its texture
    // coordinates move into its rectangle there.
    const AtlasPlacement* placed = TextureRegistry::Instance().placement(texture);
    const TextureId drawn = placed ? placed->page : texture;
    const Rect uv = placed ? placed->uv : Rect(0.0f, 0.0f, 1.0f, 1.0f);

    const auto start = static_cast<std::uint32_t>(m_vertices.size());
    // Only the last command is a candidate, which preserves drawing order: textures A, B, A give
    // three commands.
    const bool joins = !m_commands.empty() && m_commands.back().texture == drawn && m_commands.back().clip == clip;
    if (!joins) m_commands.push_back({drawn, clip, static_cast<std::uint32_t>(m_indices.size()), 0, start, 0});
    DrawCommand& command = m_commands.back();
    // Rebases the caller's 0-based indices onto the command's range. If the command starts at
    // vertex 100 and the list holds 104, base is 4 and index 2 becomes 6; a new command has base
    // 0.
    const std::uint32_t base = start - command.firstVertex;

    for (UI::UIVertex vertex : vertices) {
        // Clamping comes before the move into the page, so a coordinate past 1 stops at the
        // image's own edge and not in a neighbour on the page.
        vertex.uv0 = {uv.x + Mathf::Clamp01(vertex.uv0.x) * uv.width, uv.y + Mathf::Clamp01(vertex.uv0.y) * uv.height};
        m_vertices.push_back(vertex);
    }
    // A canvas appends its whole mesh at once; a faded-out screen flash in
    // it would still cost the backend a screen of blending for nothing.
    const std::size_t indicesBefore = m_indices.size();
    // One or two leftover indices at the end form no triangle and are ignored.
    for (std::size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
        const std::uint32_t a = indices[corner];
        const std::uint32_t b = indices[corner + 1];
        const std::uint32_t c = indices[corner + 2];
        if (vertices[a].color.a == 0 && vertices[b].color.a == 0 && vertices[c].color.a == 0) continue;
        m_indices.insert(m_indices.end(), {base + a, base + b, base + c});
    }
    command.indexCount += static_cast<std::uint32_t>(m_indices.size() - indicesBefore);
    // Vertices of skipped triangles are still stored and counted, because the remaining indices
    // rely on their positions.
    command.vertexCount += static_cast<std::uint32_t>(vertices.size());
}

void DrawList::AddQuad(TextureId texture, const std::array<Vector2, 4>& corners, const Rect& uv, Color32 color,
                       std::optional<Rect> clip) {
    const std::array<UI::UIVertex, 4> vertices{{
        {Vector3(corners[0]), color, {uv.xMin(), uv.yMin()}},
        {Vector3(corners[1]), color, {uv.xMax(), uv.yMin()}},
        {Vector3(corners[2]), color, {uv.xMax(), uv.yMax()}},
        {Vector3(corners[3]), color, {uv.xMin(), uv.yMax()}},
    }};
    static constexpr std::array<std::uint32_t, 6> kIndices{0, 1, 2, 0, 2, 3};
    Add(texture, vertices, kIndices, clip);
}

void DrawList::Clear() {
    // The three arrays are emptied together, since commands hold offsets into the other two.
    m_vertices.clear();
    m_indices.clear();
    m_commands.clear();
}

}  // namespace Engine::Render
