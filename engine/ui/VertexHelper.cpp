#include "engine/ui/VertexHelper.h"

#include <stdexcept>
#include <string>

namespace Engine::UI {

void VertexHelper::AddTriangle(int a, int b, int c) {
    m_indices.push_back(a);
    m_indices.push_back(b);
    m_indices.push_back(c);
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int first = currentVertCount();
    m_vertices.insert(m_vertices.end(), quad.begin(), quad.end());
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> stream) {
    const int first = currentVertCount();
    const int usable = static_cast<int>(stream.size() / 3 * 3);
    m_vertices.insert(m_vertices.end(), stream.begin(), stream.begin() + usable);
    m_indices.reserve(m_indices.size() + static_cast<std::size_t>(usable));
    for (int i = 0; i < usable; ++i) m_indices.push_back(first + i);
}

void VertexHelper::AddMesh(std::span<const UIVertex> vertices, std::span<const std::int32_t> indices, Vector3 offset) {
    const std::int32_t first = currentVertCount();
    const std::size_t vertexStart = m_vertices.size();
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    if (offset != Vector3{}) {
        for (std::size_t i = vertexStart; i < m_vertices.size(); ++i) m_vertices[i].position += offset;
    }
    const std::size_t indexStart = m_indices.size();
    m_indices.insert(m_indices.end(), indices.begin(), indices.end());
    if (first != 0) {
        for (std::size_t i = indexStart; i < m_indices.size(); ++i) m_indices[i] += first;
    }
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    if (index < 0 || index >= currentVertCount()) throw std::out_of_range("no vertex " + std::to_string(index));
    vertex = m_vertices[static_cast<std::size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    if (index < 0 || index >= currentVertCount()) throw std::out_of_range("no vertex " + std::to_string(index));
    m_vertices[static_cast<std::size_t>(index)] = vertex;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    const std::size_t whole = m_indices.size() / 3 * 3;
    stream.reserve(whole);
    for (std::size_t i = 0; i < whole; ++i) {
        const std::int32_t index = m_indices[i];
        if (index < 0 || index >= currentVertCount()) throw std::out_of_range("no vertex " + std::to_string(index));
        stream.push_back(m_vertices[static_cast<std::size_t>(index)]);
    }
}

void VertexHelper::Clear() {
    m_vertices.clear();
    m_indices.clear();
}

bool VertexHelper::IsWellFormed() const {
    if (m_indices.size() % 3 != 0) return false;
    const auto count = static_cast<std::int32_t>(m_vertices.size());
    for (const std::int32_t index : m_indices) {
        if (index < 0 || index >= count) return false;
    }
    return true;
}

}  // namespace Engine::UI
