#pragma once
// Turns the corner list of a polygon graphic and the size of its rectangle
// into the polygon's outline: a closed, clockwise list of vertices in which
// every rounded corner has become an arc of short segments, each vertex with
// an outward unit normal, texture coordinates, a corner-sharpness measure and
// a colour.
//
// Coordinates are local interface units with the origin at the centre of the
// rectangle, x to the right and y up. Stateless; allocates nothing of its own
// beyond growing the caller's list.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "polygons/IPositionHolder.h"
#include "polygons/detail/ValueHash.h"

namespace QModules::ProceduralPolygons {

class ShapeGenerator {
public:
    // One corner of the polygon as stored in the content.
    struct Corner {
        Engine::Vector2 offset;  // from the anchor point, in units
        Engine::Vector2 anchor;  // in the rectangle: (0, 0) bottom-left, (1, 1) top-right
        // Distance from the corner to where the rounding arc meets each edge;
        // a fraction of the largest possible rounding when isPercentValue.
        float value = 0.0f;
        bool isPercentValue = false;
        Engine::Color color = Engine::Color::clear();  // multiplies the body colour
        bool m_hasColorSerializedData = false;         // the stored corner carries a colour

        [[nodiscard]] static Corner Create(Engine::Vector2 offset, Engine::Vector2 anchor, float value,
                                           bool isPercentValue, Engine::Color color);
        // t is clamped to 0..1. Corners that disagree on isPercentValue give
        // value 0 as a percentage.
        [[nodiscard]] static Corner Lerp(const Corner& a, const Corner& b, float t);

        [[nodiscard]] Engine::Vector2 GetPosition(Engine::Vector2 rectSize) const;
        // Keeps the anchor and moves the offset.
        void SetPosition(Engine::Vector2 rectSize, Engine::Vector2 position);

        // Content saved before corners had colours reads as white.
        void OnLoadedFromContent();

        // Offsets, anchors and colours within a small tolerance, value and
        // flag exactly; the colour marker is not compared.
        [[nodiscard]] bool Equals(const Corner& other) const;
        [[nodiscard]] std::int32_t GetHashCode() const;
    };

    // One vertex of the outline.
    struct Vertex {
        Engine::Vector2 position;
        Engine::Vector2 normal;  // outward unit length, or zero where undefined
        Engine::Vector2 uv;
        float deviationRatio = 0.0f;  // 0 where the outline runs straight on, 1 at a right angle
        Engine::Color color;
    };

    enum class ConvexStatus : std::int32_t { NonConvex = 0, Convex = 1, ReversedConvex = 2 };

    // Clears `vertices` and fills it with the outline, beginning with the last
    // corner. A non-convex or too short corner list leaves it empty.
    // `tiledUv` gives texture coordinates along the perimeter (u from 0 to 1,
    // plus a seam vertex repeating the first with u = 1) instead of the
    // position mapped across the rectangle.
    // Throws InvalidPolygonError "Incorrect vertices ordering in convex
    // polygon" for counter-clockwise corners; the list is then empty.
    static void CalculateShape(std::vector<Vertex>& vertices, std::span<const Corner> corners, Engine::Vector2 size,
                               bool tiledUv, float unitsPerVertexInRounds, std::int32_t maxVerticesInRound);

    // Convex means clockwise with y up; collinear points count as Convex.
    [[nodiscard]] static ConvexStatus CheckPolygonIsConvex(std::span<const Corner> corners, Engine::Vector2 rectSize);
    [[nodiscard]] static ConvexStatus CheckPolygonIsConvex(std::span<const IPositionHolder* const> positions);

    [[nodiscard]] static float CrossProductLength(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c);

    // Segments of a rounded corner with this arc length: the length over the
    // units per vertex, rounded half to even, at least 4 and otherwise at most
    // maxVerticesInRound. Units of 0 give 4.
    [[nodiscard]] static std::int32_t ArcSegments(float arcLength, float unitsPerVertexInRounds,
                                                  std::int32_t maxVerticesInRound);
};

// Inline: the mesh cache hashes and compares keys on every request.
inline bool ShapeGenerator::Corner::Equals(const Corner& other) const {
    return detail::NearlyEqual(offset, other.offset) && detail::NearlyEqual(anchor, other.anchor) &&
           value == other.value && isPercentValue == other.isPercentValue && detail::NearlyEqual(color, other.color);
}

inline std::int32_t ShapeGenerator::Corner::GetHashCode() const {
    return detail::HashVector(offset) ^ detail::HashVector(anchor) ^ detail::Hash(value) ^
           detail::Hash(isPercentValue) ^ detail::HashColor(color);
}

}  // namespace QModules::ProceduralPolygons
