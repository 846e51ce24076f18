#include "polygons/ShapeGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "polygons/InvalidPolygonError.h"
#include "polygons/detail/FloatLanes.h"

namespace QModules::ProceduralPolygons {

using Engine::Color;
using Engine::Vector2;

namespace {

// Angles go through degrees with these float factors; the segment counts of
// stored looks depend on the exact products.
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kHalfPi = 1.5707964f;
// A corner within about 0.1 degree of straight gets no arc.
constexpr float kStraightCornerTolerance = 0.001f;
constexpr std::int32_t kMinArcSegments = 4;

[[nodiscard]] Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

// A zero-length edge has no direction; dividing would only spread NaNs into a
// normal that is discarded anyway.
[[nodiscard]] Vector2 DirectionOf(Vector2 edge, float length) {
    return length > 0.0f ? edge * (1.0f / length) : Vector2::zero();
}

[[nodiscard]] Vector2 Rotate(Vector2 v, float cosine, float sine) {
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

// Half to even; an infinite or undefined quotient becomes the most negative
// integer (so units 0 give the fewest segments), a finite one beyond the
// integer range saturates.
[[nodiscard]] std::int32_t RoundHalfToEven(float value) {
    if (!std::isfinite(value)) return std::numeric_limits<std::int32_t>::min();
    const float rounded = std::rint(value);
    if (rounded >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (rounded < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

// Index i + step of a ring of `count` items, for step < count: the wrap is
// a comparison, not a division.
[[nodiscard]] std::size_t Wrapped(std::size_t i, std::size_t count) { return i >= count ? i - count : i; }

template <typename PositionAt>
[[nodiscard]] ShapeGenerator::ConvexStatus ConvexityOf(std::size_t count, PositionAt positionAt) {
    using Status = ShapeGenerator::ConvexStatus;
    if (count <= 2) return Status::NonConvex;
    bool anyPositive = false;
    bool anyNegative = false;
    Vector2 a = positionAt(0);
    Vector2 b = positionAt(1);
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 c = positionAt(Wrapped(i + 2, count));
        const float cross = ShapeGenerator::CrossProductLength(a, b, c);
        anyPositive = anyPositive || cross > 0.0f;
        anyNegative = anyNegative || cross < 0.0f;
        if (anyPositive && anyNegative) return Status::NonConvex;
        a = b;
        b = c;
    }
    return anyNegative ? Status::ReversedConvex : Status::Convex;
}

// The last argument and result of an expensive function of one float: the
// corners of a polygon mostly repeat one angle and one arc step.
template <class Result>
class LastResult {
public:
    template <class Compute>
    [[nodiscard]] const Result& Of(float argument, Compute&& compute) {
        if (!m_known || argument != m_argument) {
            m_result = compute(argument);
            m_argument = argument;
            m_known = true;
        }
        return m_result;
    }

private:
    float m_argument = 0.0f;
    Result m_result{};
    bool m_known = false;
};

struct CosineAndSine {
    float cosine;
    float sine;
};

struct ArcRequest {
    float vertexAngle;  // interior angle, radians
    Vector2 start;      // where the arc touches the incoming edge
    Vector2 position;   // centre of the rounding circle
    float radius;
    bool previousArkIsFull;
    bool nextArkIsFull;
};

// Appends the arc from the tangent point on the incoming edge to the one on
// the outgoing edge, turning clockwise. A full neighbour already emitted the
// shared tangent point, so that end is left out.
void AddArc(std::vector<ShapeGenerator::Vertex>& vertices, const ArcRequest& arc, float unitsPerVertexInRounds,
            std::int32_t maxVerticesInRound, Color color, LastResult<CosineAndSine>& rotation) {
    const float sweep = 180.0f - arc.vertexAngle * kRadToDeg;
    const std::int32_t segments =
        ShapeGenerator::ArcSegments(sweep * kDegToRad * arc.radius, unitsPerVertexInRounds, maxVerticesInRound);

    // The arc begins where the circle touches the incoming edge; a circle
    // without radius (edges folding back) is a single point.
    Vector2 offset = arc.radius > 0.0f ? arc.start - arc.position : Vector2::zero();
    const float step = -sweep / static_cast<float>(segments) * kDegToRad;
    const auto [stepCosine, stepSine] =
        rotation.Of(step, [](float angle) { return CosineAndSine{std::cos(angle), std::sin(angle)}; });

    const std::int32_t first = arc.previousArkIsFull ? 1 : 0;
    const std::int32_t last = segments - (arc.nextArkIsFull ? 1 : 0);
    for (std::int32_t k = 0; k <= last; ++k) {
        if (k >= first) vertices.push_back({arc.position + offset, Vector2::zero(), Vector2::zero(), 0.0f, color});
        offset = Rotate(offset, stepCosine, stepSine);
    }
}

// Where the outline doubles back on itself the two edges' normals cancel:
// the normal points along the spike.
[[nodiscard]] Vector2 SpikeNormal(Vector2 incoming, Vector2 outgoing) {
    const Vector2 spike = incoming + outgoing;
    return spike.sqrMagnitude() > Engine::Mathf::Epsilon ? spike / spike.magnitude() : Vector2::zero();
}

// Normals on the bisectors of the two edges at each vertex, texture
// coordinates and the deviation from a straight run, four vertices at a
// time (detail/FloatLanes.h): each vertex normalises its outgoing edge and
// its bisector, and one square root and division after another would leave
// the rest of the work waiting on them.
void GenerateAdditionalVertexData(std::vector<ShapeGenerator::Vertex>& vertices, Vector2 size, bool tiledUv) {
    using detail::FloatLanes;
    using detail::kLanes;
    using detail::MaskLanes;
    const std::size_t count = vertices.size();
    if (count == 0) return;

    // The closing edge, into vertex 0; its length starts the perimeter.
    const Vector2 closing = vertices[0].position - vertices[count - 1].position;
    const float closingLength = closing.magnitude();
    Vector2 incoming = closingLength > 1e-5f ? Vector2{closing.x / closingLength, closing.y / closingLength}
                                             : Vector2::zero();
    float perimeter = closingLength;

    // Position across the rectangle, 0..1 from the bottom-left corner.
    const Vector2 perUnit{1.0f / size.x, 1.0f / size.y};
    float travelled = 0.0f;  // along the outline, for tiled coordinates
    // Lanes past the end read vertex 0, like the last vertex's successor;
    // their results are dropped.
    const auto at = [&](std::size_t k) { return vertices[k < count ? k : 0].position; };
    for (std::size_t first = 0; first < count; first += kLanes) {
        const std::size_t lanes = std::min(kLanes, count - first);
        const Vector2 p0 = at(first), p1 = at(first + 1), p2 = at(first + 2), p3 = at(first + 3), p4 = at(first + 4);
        const FloatLanes x{p0.x, p1.x, p2.x, p3.x};
        const FloatLanes y{p0.y, p1.y, p2.y, p3.y};

        // Back along each outgoing edge, then of unit length where it has one.
        FloatLanes outX = x - FloatLanes{p1.x, p2.x, p3.x, p4.x};
        FloatLanes outY = y - FloatLanes{p1.y, p2.y, p3.y, p4.y};
        const FloatLanes length = detail::Sqrt(outX * outX + outY * outY);
        const FloatLanes inverseLength = 1.0f / length;
        const MaskLanes hasLength = length > 0.0f;
        outX = detail::Select(hasLength, outX * inverseLength, outX);
        outY = detail::Select(hasLength, outY * inverseLength, outY);
        // Into each vertex: back along the previous lane's outgoing edge.
        const FloatLanes inX = detail::ShiftIn(incoming.x, -outX);
        const FloatLanes inY = detail::ShiftIn(incoming.y, -outY);

        // The sum of the two edges' outward normals: the same bisector as
        // the sum of the two directions, but exact where the outline runs
        // straight on, where that sum is rounding noise with no direction.
        const FloatLanes bisectorX = -(inY - outY);
        const FloatLanes bisectorY = inX - outX;
        const FloatLanes bisectorSquared = bisectorX * bisectorX + bisectorY * bisectorY;
        const FloatLanes inverseBisector = 1.0f / detail::Sqrt(bisectorSquared);
        const FloatLanes normalX = bisectorX * inverseBisector;
        const FloatLanes normalY = bisectorY * inverseBisector;
        const bool allDefined = detail::All(bisectorSquared > Engine::Mathf::Epsilon);
        const FloatLanes deviation = 1.0f - detail::Abs(inX * outX + inY * outY);
        const FloatLanes u = x * perUnit.x + 0.5f;
        const FloatLanes v = y * perUnit.y + 0.5f;

        for (std::size_t lane = 0; lane < lanes; ++lane) {
            ShapeGenerator::Vertex& vertex = vertices[first + lane];
            vertex.normal = allDefined || bisectorSquared[lane] > Engine::Mathf::Epsilon
                                ? Vector2{normalX[lane], normalY[lane]}
                                : SpikeNormal({inX[lane], inY[lane]}, {outX[lane], outY[lane]});
            vertex.deviationRatio = deviation[lane];
            if (tiledUv) {
                // The distance travelled for now, scaled by the perimeter below.
                vertex.uv = {travelled, 0.0f};
                travelled += length[lane];
                if (first + lane + 1 < count) perimeter += length[lane];
            } else {
                vertex.uv = {u[lane], v[lane]};
            }
        }
        incoming = {-outX[lanes - 1], -outY[lanes - 1]};
    }

    if (tiledUv) {
        const float uvScale = perimeter > 0.0f ? 1.0f / perimeter : 1.0f;
        for (ShapeGenerator::Vertex& vertex : vertices) vertex.uv.x = uvScale * vertex.uv.x;
        ShapeGenerator::Vertex seam = vertices[0];
        seam.uv.x = 1.0f;
        vertices.push_back(seam);
    }
}

}  // namespace

ShapeGenerator::Corner ShapeGenerator::Corner::Create(Vector2 offset, Vector2 anchor, float value, bool isPercentValue,
                                                      Color color) {
    return {offset, anchor, value, isPercentValue, color, true};
}

ShapeGenerator::Corner ShapeGenerator::Corner::Lerp(const Corner& a, const Corner& b, float t) {
    t = Engine::Mathf::Clamp01(t);
    const bool sameKind = a.isPercentValue == b.isPercentValue;
    return {Vector2::Lerp(a.offset, b.offset, t),
            Vector2::Lerp(a.anchor, b.anchor, t),
            sameKind ? a.value + (b.value - a.value) * t : 0.0f,
            sameKind ? a.isPercentValue : true,
            Color::Lerp(a.color, b.color, t),
            true};
}

Vector2 ShapeGenerator::Corner::GetPosition(Vector2 rectSize) const {
    return offset + Vector2::Scale(rectSize, anchor - Vector2{0.5f, 0.5f});
}

void ShapeGenerator::Corner::SetPosition(Vector2 rectSize, Vector2 position) {
    offset = position - Vector2::Scale(rectSize, anchor - Vector2{0.5f, 0.5f});
}

void ShapeGenerator::Corner::OnLoadedFromContent() {
    if (m_hasColorSerializedData) return;
    color = Color::white();
    m_hasColorSerializedData = true;
}

void ShapeGenerator::CalculateShape(std::vector<Vertex>& vertices, std::span<const Corner> corners, Vector2 size,
                                    bool tiledUv, float unitsPerVertexInRounds, std::int32_t maxVerticesInRound) {
    vertices.clear();
    const ConvexStatus status = CheckPolygonIsConvex(corners, size);
    if (status == ConvexStatus::NonConvex) return;
    if (status == ConvexStatus::ReversedConvex)
        throw InvalidPolygonError("Incorrect vertices ordering in convex polygon");
    if (corners.size() < 3) throw InvalidPolygonError("Incorrect vertices count in convex polygon");

    const std::size_t count = corners.size();
    bool previousFull = false;
    bool firstFull = false;
    // Step i emits corner i-1, between corners i-2 and i: the outline begins
    // with the last corner. Each step's outgoing edge is the next one's
    // incoming edge.
    Vector2 at = corners[count - 1].GetPosition(size);
    Vector2 incomingEdge = at - corners[count - 2].GetPosition(size);
    float incomingLength = incomingEdge.magnitude();
    Vector2 incomingDirection = DirectionOf(incomingEdge, incomingLength);
    LastResult<float> angle;
    LastResult<CosineAndSine> rotation;
    for (std::size_t i = 0; i < count; ++i) {
        const Corner& corner = corners[i == 0 ? count - 1 : i - 1];
        const Vector2 after = corners[i].GetPosition(size);
        const Vector2 outgoingEdge = after - at;
        const float outgoingLength = outgoingEdge.magnitude();
        const Vector2 outgoingDirection = DirectionOf(outgoingEdge, outgoingLength);

        Vector2 outward = Perpendicular(incomingDirection) + Perpendicular(outgoingDirection);
        const float outwardLength = outward.magnitude();
        outward = outwardLength > 1e-5f ? outward * (1.0f / outwardLength) : Vector2::zero();

        float interiorDegrees = 0.0f;
        float cosine = 1.0f;  // of the interior angle
        const float lengths = incomingLength * outgoingLength;
        if (lengths >= 1e-15f) {
            cosine = Engine::Mathf::Clamp(-Vector2::Dot(incomingEdge, outgoingEdge) / lengths, -1.0f, 1.0f);
            interiorDegrees = angle.Of(cosine, [](float c) { return std::acos(c); }) * kRadToDeg;
        }
        const float halfAngle = interiorDegrees * kDegToRad * 0.5f;

        // Two neighbouring arcs may at most meet at an edge's midpoint.
        const float limit = std::min(incomingLength, outgoingLength) * 0.5f;
        float rounding = corner.isPercentValue ? corner.value * limit : corner.value;
        rounding = std::min(rounding, limit);
        if (std::fabs(halfAngle - kHalfPi) <= kStraightCornerTolerance) rounding = 0.0f;

        if (rounding > 0.0f) {
            // cos and tan of the half angle from the cosine at hand.
            const float halfCosine = std::sqrt((1.0f + cosine) * 0.5f);
            const float halfTangent = std::sqrt((1.0f - cosine) / (1.0f + cosine));
            const ArcRequest arc{interiorDegrees * kDegToRad,
                                 at - incomingDirection * rounding,
                                 at - outward * (rounding / halfCosine),
                                 rounding * halfTangent,
                                 previousFull,
                                 i == count - 1 && firstFull};
            AddArc(vertices, arc, unitsPerVertexInRounds, maxVerticesInRound, corner.color, rotation);
            const bool full = limit <= rounding;
            previousFull = full;
            if (i == 0) firstFull = full;
        } else {
            vertices.push_back({at, Vector2::zero(), Vector2::zero(), 0.0f, corner.color});
            previousFull = false;
        }

        at = after;
        incomingEdge = outgoingEdge;
        incomingLength = outgoingLength;
        incomingDirection = outgoingDirection;
    }

    GenerateAdditionalVertexData(vertices, size, tiledUv);
}

ShapeGenerator::ConvexStatus ShapeGenerator::CheckPolygonIsConvex(std::span<const Corner> corners, Vector2 rectSize) {
    return ConvexityOf(corners.size(), [&](std::size_t i) { return corners[i].GetPosition(rectSize); });
}

ShapeGenerator::ConvexStatus ShapeGenerator::CheckPolygonIsConvex(std::span<const IPositionHolder* const> positions) {
    return ConvexityOf(positions.size(), [&](std::size_t i) { return positions[i]->position(); });
}

float ShapeGenerator::CrossProductLength(Vector2 a, Vector2 b, Vector2 c) {
    return (a.x - b.x) * (c.y - b.y) - (a.y - b.y) * (c.x - b.x);
}

std::int32_t ShapeGenerator::ArcSegments(float arcLength, float unitsPerVertexInRounds,
                                         std::int32_t maxVerticesInRound) {
    const std::int32_t rounded = RoundHalfToEven(arcLength / unitsPerVertexInRounds);
    return rounded < kMinArcSegments ? kMinArcSegments : std::min(rounded, maxVerticesInRound);
}

}  // namespace QModules::ProceduralPolygons
