#pragma once
// Builds the triangle mesh of a polygon graphic from its settings: a stack of
// rings, copies of the outline pushed along its normals, one ring per edge of
// a coloured region or fade. Filled regions are fans over one ring, bands
// between two rings are strips of quads. The shadow is drawn first, then the
// body, then the stroke.
//
// AddMesh and RemoveMesh go to the process-wide MeshCache; main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "polygons/BodySettings.h"
#include "polygons/CustomVertexHelper.h"
#include "polygons/IMeshOwner.h"
#include "polygons/ShadowSettings.h"
#include "polygons/ShapeGenerator.h"
#include "polygons/StrokeSettings.h"
#include "polygons/VerticesSettings.h"

namespace QModules::ProceduralPolygons {

class MeshGenerator {
public:
    // The identity of a mesh: everything that shapes it. Switched-off parts
    // are stored as all-zero records, but the hash code is taken from the
    // records as given, so graphics that differ only inside a switched-off
    // part usually get different hash codes and do not share a mesh.
    class Key {
    public:
        // Copies the corners.
        Key(const BodySettings& body, const StrokeSettings& stroke, const ShadowSettings& shadow,
            const VerticesSettings& vertices, std::span<const ShapeGenerator::Corner> corners, Engine::Vector2 size);

        // Makes this the key the constructor would build from these values,
        // reusing the corner storage: a graphic builds a key on every mesh
        // fill, and this spares it an allocation each time. `corners` must
        // not be this key's own.
        void Assign(const BodySettings& body, const StrokeSettings& stroke, const ShadowSettings& shadow,
                    const VerticesSettings& vertices, std::span<const ShapeGenerator::Corner> corners,
                    Engine::Vector2 size);

        [[nodiscard]] const BodySettings& body() const { return m_body; }
        [[nodiscard]] const StrokeSettings& stroke() const { return m_stroke; }
        [[nodiscard]] const ShadowSettings& shadow() const { return m_shadow; }
        [[nodiscard]] const VerticesSettings& vertices() const { return m_vertices; }
        [[nodiscard]] std::span<const ShapeGenerator::Corner> corners() const { return m_corners; }
        [[nodiscard]] Engine::Vector2 size() const { return m_size; }
        [[nodiscard]] std::size_t cornersLength() const { return m_corners.size(); }
        [[nodiscard]] std::int32_t hashCode() const { return m_hashCode; }
        // The body fades into the stroke instead of into transparency.
        [[nodiscard]] bool strokeConnectedToBody() const { return m_body.hasBody() && m_stroke.hasStroke(); }

        // The cache's hash and equality.
        struct EqualityComparer {
            [[nodiscard]] static std::int32_t GetHashCode(const Key& key) { return key.m_hashCode; }
            // Cheap checks first: hash codes, size, corner count, then the
            // records and the corners in order.
            [[nodiscard]] static bool IsEquals(const Key& x, const Key& y);
        };

    private:
        BodySettings m_body;
        StrokeSettings m_stroke;
        ShadowSettings m_shadow;
        VerticesSettings m_vertices;
        std::vector<ShapeGenerator::Corner> m_corners;
        Engine::Vector2 m_size;
        std::int32_t m_hashCode = 0;
    };

    // Distances of the rings along the outward normal, in local units.
    struct RingOffsets {
        float body = 0.0f;
        float bodyAntialiasing = 0.0f;
        float strokeInnerAntialiasing = 0.0f;
        float strokeInner = 0.0f;
        float strokeOuter = 0.0f;
        float strokeOuterAntialiasing = 0.0f;
    };

    // Registers `owner` under `key`, releasing its claim on `previousKey` when
    // that is a different key, and returns the shared mesh. Holding the
    // returned pointer keeps that mesh alive and unchanged even after it is
    // released or evicted. Throws InvalidPolygonError for counter-clockwise
    // corners; nothing is cached then.
    [[nodiscard]] static std::shared_ptr<const CustomVertexHelper> AddMesh(const IMeshOwner& owner,
                                                                           const std::optional<Key>& previousKey,
                                                                           const Key& key);
    // Releases `owner`'s claim on `key`; nothing happens when there is none.
    static void RemoveMesh(const IMeshOwner& owner, const Key& key);

    // The centre of a band relative to its reference line, as a fraction of
    // the band's width.
    [[nodiscard]] static float PositionToCenter(OutlinePosition position);
    [[nodiscard]] static Engine::Color Transparent(Engine::Color color);

    [[nodiscard]] static RingOffsets CalculateRingOffsets(const Key& key);

    // Replaces the content of `vertexHelper` by the mesh of `key`. `shape` is
    // scratch space for the outline, reused between calls. Throws
    // InvalidPolygonError for counter-clockwise corners; a non-convex or too
    // short corner list gives an empty mesh.
    static void FillMesh(const Key& key, CustomVertexHelper& vertexHelper, std::vector<ShapeGenerator::Vertex>& shape);
};

}  // namespace QModules::ProceduralPolygons
