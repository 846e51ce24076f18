#pragma once
// VertexHelper: the vertex builder a graphic fills with its mesh.
//
// A mesh is a list of interface vertices and a list of triangle indices,
// three per triangle, referring to the vertices. Positions are in the
// graphic's rectangle space (units, y up, origin at the pivot); uv0 has its
// origin at the bottom left of the image (v up, like the positions), the
// canvas converts it for the draw list. Indices may be added before the
// vertices they name; the graphic checks the finished mesh and draws nothing
// of a mesh whose indices point past its vertices.
//
// References returned by vertices() and indices() are invalidated by every
// call that adds or clears.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIVertex.h"

namespace Engine::UI {

class VertexHelper {
public:
    [[nodiscard]] int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    [[nodiscard]] int currentIndexCount() const { return static_cast<int>(m_indices.size()); }

    void AddVert(Vector3 position, Color32 color, Vector2 uv0) { m_vertices.push_back({position, color, uv0}); }
    void AddVert(const UIVertex& vertex) { m_vertices.push_back(vertex); }
    void AddTriangle(int a, int b, int c);
    // Four vertices in order around the quad, as two triangles (0 1 2, 2 3 0).
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Every three vertices of `stream` make one triangle.
    void AddUIVertexTriangleStream(std::span<const UIVertex> stream);
    // The bulk path: appends a finished mesh whose indices refer to
    // `vertices` (they are shifted past the vertices already here), with
    // every position moved by `offset`.
    void AddMesh(std::span<const UIVertex> vertices, std::span<const std::int32_t> indices, Vector3 offset = {});

    // std::out_of_range for an index outside the vertices.
    void PopulateUIVertex(UIVertex& vertex, int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);

    // Replaces the contents of `stream` with the triangle stream: the
    // vertices named by the indices, three per triangle (a trailing partial
    // triangle is left out). std::out_of_range for an index outside the
    // vertices.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    // Empties the mesh and keeps the storage for the next fill.
    void Clear();

    [[nodiscard]] std::span<const UIVertex> vertices() const { return m_vertices; }
    [[nodiscard]] std::span<const std::int32_t> indices() const { return m_indices; }
    // Every index names a vertex and the index count is a multiple of three.
    [[nodiscard]] bool IsWellFormed() const;

private:
    // Growing a list by resize leaves the new items unwritten, so the bulk
    // path writes each copied item once instead of zeroing it first. Every
    // other way of adding constructs from a value as usual.
    template <typename T>
    struct GrowUnwritten : std::allocator<T> {
        template <typename U>
        struct rebind {
            using other = GrowUnwritten<U>;
        };
        GrowUnwritten() = default;
        template <typename U>
        explicit GrowUnwritten(const GrowUnwritten<U>& /*other*/) {}

        template <typename U>
        void construct(U* /*place*/) noexcept {}
        template <typename U, typename... Args>
        void construct(U* place, Args&&... args) {
            std::construct_at(place, std::forward<Args>(args)...);
        }
    };

    std::vector<UIVertex, GrowUnwritten<UIVertex>> m_vertices;
    std::vector<std::int32_t, GrowUnwritten<std::int32_t>> m_indices;
};

}  // namespace Engine::UI
