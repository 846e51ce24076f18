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
    // The bulk form for mesh builders: gives the lists exactly these sizes
    // and returns them to be written over entirely. The storage is kept,
    // and items already there are left as they are until written, so a
    // mesh refilled with no more items than before costs no clearing. The
    // spans are valid until the lists change again.
    struct Lists {
        std::span<Engine::UI::UIVertex> vertices;
        std::span<std::int32_t> indices;
    };
    [[nodiscard]] Lists ResizeForOverwrite(std::size_t vertexCount, std::size_t indexCount) {
        m_vertices.resize(vertexCount);
        m_indices.resize(indexCount);
        return {m_vertices, m_indices};
    }

    // Empties both lists but keeps their storage for the next mesh.
    void Clear() {
        m_vertices.clear();
        m_indices.clear();
    }

    [[nodiscard]] const std::vector<Engine::UI::UIVertex>& vertices() const { return m_vertices; }
    [[nodiscard]] const std::vector<std::int32_t>& indices() const { return m_indices; }

private:
    std::vector<Engine::UI::UIVertex> m_vertices;
    std::vector<std::int32_t> m_indices;
};

}  // namespace QModules::ProceduralPolygons
