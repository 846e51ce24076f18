#include "engine/render/DrawList.h"

namespace Engine::Render {

void DrawList::Add(TextureId texture, std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices,
                   std::optional<Rect> clip) {
    if (indices.empty()) return;
    const auto start = static_cast<std::uint32_t>(m_vertices.size());
    const bool joins = !m_commands.empty() && m_commands.back().texture == texture && m_commands.back().clip == clip;
    if (!joins) m_commands.push_back({texture, clip, static_cast<std::uint32_t>(m_indices.size()), 0, start, 0});
    DrawCommand& command = m_commands.back();
    const std::uint32_t base = start - command.firstVertex;

    m_vertices.reserve(m_vertices.size() + vertices.size());
    for (UI::UIVertex vertex : vertices) {
        vertex.uv0 = {Mathf::Clamp01(vertex.uv0.x), Mathf::Clamp01(vertex.uv0.y)};
        m_vertices.push_back(vertex);
    }
    for (const std::uint32_t index : indices) m_indices.push_back(base + index);
    command.indexCount += static_cast<std::uint32_t>(indices.size());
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
    m_vertices.clear();
    m_indices.clear();
    m_commands.clear();
}

}  // namespace Engine::Render
