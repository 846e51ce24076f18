#include "engine/render/DrawList.h"

namespace Engine::Render {

void DrawList::Add(TextureId texture, std::span<const UI::UIVertex> vertices, std::span<const std::uint32_t> indices,
                   std::optional<Rect> clip) {
    if (indices.empty()) return;
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    const auto firstIndex = static_cast<std::uint32_t>(m_indices.size());
    for (const std::uint32_t index : indices) m_indices.push_back(base + index);
    const auto count = static_cast<std::uint32_t>(indices.size());
    if (!m_commands.empty() && m_commands.back().texture == texture && m_commands.back().clip == clip) {
        m_commands.back().indexCount += count;
    } else {
        m_commands.push_back({texture, clip, firstIndex, count});
    }
}

void DrawList::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_commands.clear();
}

}  // namespace Engine::Render
