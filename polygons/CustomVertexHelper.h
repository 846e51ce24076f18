#pragma once
// One polygon mesh: interface vertices and triangle indices, three per
// triangle. Cached meshes are shared between graphics, so once a mesh is in
// the cache only the cache writes to it.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIVertex.h"

namespace QModules::ProceduralPolygons {

class CustomVertexHelper {
public:
    void AddVert(Engine::Vector3 position, Engine::Color32 color, Engine::Vector2 uv0) {
        m_vertices.push_back({position, color, uv0});
    }
    void AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c) {
        m_indices.push_back(a);
        m_indices.push_back(b);
        m_indices.push_back(c);
    }
    // Bulk forms for mesh builders: grow a list by `count` items and return
    // them to be written. The span is valid until the list changes again.
    [[nodiscard]] std::span<Engine::UI::UIVertex> AppendVerts(std::size_t count) { return Append(m_vertices, count); }
    [[nodiscard]] std::span<std::int32_t> AppendIndices(std::size_t count) { return Append(m_indices, count); }

    // Empties both lists but keeps their storage for the next mesh.
    void Clear() {
        m_vertices.clear();
        m_indices.clear();
    }

    [[nodiscard]] const std::vector<Engine::UI::UIVertex>& vertices() const { return m_vertices; }
    [[nodiscard]] const std::vector<std::int32_t>& indices() const { return m_indices; }

private:
    template <typename T>
    [[nodiscard]] static std::span<T> Append(std::vector<T>& list, std::size_t count) {
        const std::size_t start = list.size();
        list.resize(start + count);
        return std::span<T>(list).subspan(start);
    }

    std::vector<Engine::UI::UIVertex> m_vertices;
    std::vector<std::int32_t> m_indices;
};

}  // namespace QModules::ProceduralPolygons
