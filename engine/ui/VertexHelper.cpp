#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine::UI {

namespace {

// Grows `list` by `count` items and returns them to be overwritten.
template <typename List>
std::span<typename List::value_type> Append(List& list, std::size_t count) {
    const std::size_t start = list.size();
    list.resize(start + count);
    return std::span<typename List::value_type>(list).subspan(start);
}

// Copies at most 2 KiB at a time. For larger blocks the C library's memory
// copy switches to string-move instructions, which on some AMD processors are
// markedly slower than its vector loop, and some thirty times slower when
// source and destination lie close together modulo 4 KiB. A graphic's mesh
// is a few kilobytes, so a single copy would hit that at random.
template <typename T>
void CopyInBlocks(std::span<const T> from, std::span<T> to) {
    constexpr std::size_t kBlock = 2048 / sizeof(T);
    for (std::size_t at = 0; at < from.size(); at += kBlock) {
        const std::size_t count = std::min(kBlock, from.size() - at);
        std::copy_n(from.data() + at, count, to.data() + at);
    }
}

}  // namespace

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
    for (int i = 0; i < usable; ++i) m_indices.push_back(first + i);
}

void VertexHelper::AddMesh(std::span<const UIVertex> vertices, std::span<const std::int32_t> indices, Vector3 offset) {
    const std::int32_t first = currentVertCount();
    const std::span<UIVertex> addedVertices = Append(m_vertices, vertices.size());
    if (offset == Vector3{}) {
        CopyInBlocks(vertices, addedVertices);
    } else {
        std::ranges::transform(vertices, addedVertices.begin(), [offset](UIVertex vertex) {
            vertex.position += offset;
            return vertex;
        });
    }
    const std::span<std::int32_t> addedIndices = Append(m_indices, indices.size());
    if (first == 0) {
        CopyInBlocks(indices, addedIndices);
    } else {
        std::ranges::transform(indices, addedIndices.begin(), [first](std::int32_t index) { return index + first; });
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
