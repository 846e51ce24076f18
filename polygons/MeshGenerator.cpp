/*
 * Turns the settings, corners and size held in a key into the vertices and triangles of a polygon.
 * FillMesh has the outline calculated, derives the ring distances from the stroke and body widths,
 * and then passes one writer through the shadow, body and stroke steps. The writer numbers the
 * rings it appends and the steps refer to rings by number, so a ring must be added before a fill
 * can use it. The body step hands its ring number to the stroke step, which joins the two when
 * both parts are present. Requests for shared meshes are passed on to the process-wide cache.
 */
#include "polygons/MeshGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "polygons/MeshCache.h"
#include "polygons/detail/ValueHash.h"

namespace QModules::ProceduralPolygons {

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::UIVertex;

namespace {

constexpr float kDegToRad = 0.017453292f;
// sqrt(2) - 1: pushing a right-angled corner by sqrt(2) keeps both edges
// parallel to the outline.
constexpr float kCornerStretch = 0.41421354f;

// XOR takes no account of order, and equal corner codes cancel in pairs, so four identical corners
// leave the hash as it was. Different keys can therefore share a code, which is why IsEquals goes
// on to compare the fields.
std::int32_t HashCodeOf(const BodySettings& body, const StrokeSettings& stroke, const ShadowSettings& shadow,
                        const VerticesSettings& vertices, std::span<const ShapeGenerator::Corner> corners,
                        Vector2 size) {
    std::int32_t hash = body.GetHashCode() ^ stroke.GetHashCode() ^ shadow.GetHashCode() ^
                        detail::Hash(vertices.unitsPerVertexInRounds()) ^ detail::Hash(vertices.maxVerticesInRound()) ^
                        detail::HashVector(size);
    for (const auto& corner : corners) hash ^= corner.GetHashCode();
    return hash;
}

// Maps outline texture coordinates onto the stroke: scale, offset, then an
// optional quarter turn; `vShift` moves the outer edge of the band to v = 1.
struct UvTransform {
    Vector2 scale;
    Vector2 offset;
    float vShift;
    bool rotate;

    // The shift is added before scaling, so with a v scale of 2 it moves the outer edge by 2.
    // Example: uv (2, 0), scale (1, 1), no offset and a shift of 1 give t = (2, 1), or (-1, 2)
    // after the turn.
    [[nodiscard]] Vector2 Apply(Vector2 uv) const {
        const Vector2 t = offset + Vector2::Scale(scale, {uv.x, uv.y + vShift});
        return rotate ? Vector2{-t.y, t.x} : t;
    }
};

// Converting a colour to 8 bits costs more than writing a vertex, and rings
// and runs of vertices mostly repeat one colour, or its transparent twin:
// remember the last conversion.
class Color32Converter {
public:
    [[nodiscard]] Color32 operator()(Color color) {
        // m_any covers the first call: without it, a first colour equal to the initial m_source
        // would return an m_converted that was never computed. When only alpha differs, a single
        // channel is converted.
        if (m_any && color.r == m_source.r && color.g == m_source.g && color.b == m_source.b) {
            if (color.a != m_source.a) m_converted.a = Color32::Channel(color.a);
        } else {
            m_converted = Color32::From(color);
            m_any = true;
        }
        m_source = color;
        return m_converted;
    }

private:
    Color m_source;
    Color32 m_converted;
    bool m_any = false;
};

// Writes the rings and triangles of one mesh. Ring k owns the vertex indices
// k*N .. k*N + N - 1, N being the outline's vertex count.
class RingWriter {
public:
    // The outline is held by reference and its length is taken once, here: it must be complete
    // before the writer is built and keep its length while rings are written. The helper must
    // start empty, since ring indices count from vertex 0.
    RingWriter(CustomVertexHelper& helper, const std::vector<ShapeGenerator::Vertex>& shape)
        : m_helper(helper), m_shape(shape), m_count(static_cast<std::int32_t>(shape.size())) {}

    // Body and shadow rings: one colour, optionally times the corner colours.
    std::int32_t AddRing(float offset, Vector2 moveOffset, Color colorMultiplier, bool useVertexColor) {
        const std::span<UIVertex> ring = m_helper.AppendVerts(m_shape.size());
        if (!useVertexColor) {
            const Color32 color = m_colors(colorMultiplier);
            for (std::size_t k = 0; k < ring.size(); ++k)
                ring[k] = {PushedOut(m_shape[k], offset, moveOffset), color, m_shape[k].uv};
            // The ring number advances once per N appended vertices, which keeps it in step with
            // the helper: with 12 outline vertices, ring 2 starts at index 24.
            return m_currentRing++;
        }
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const ShapeGenerator::Vertex& vertex = m_shape[k];
            ring[k] = {PushedOut(vertex, offset, moveOffset), m_colors(colorMultiplier * vertex.color), vertex.uv};
        }
        return m_currentRing++;
    }

    // Stroke rings: one colour, transformed texture coordinates.
    std::int32_t AddRing(float offset, Vector2 moveOffset, const UvTransform& uvTransformation, Color color) {
        const std::span<UIVertex> ring = m_helper.AppendVerts(m_shape.size());
        const Color32 converted = m_colors(color);
        for (std::size_t k = 0; k < ring.size(); ++k)
            ring[k] = {PushedOut(m_shape[k], offset, moveOffset), converted, uvTransformation.Apply(m_shape[k].uv)};
        return m_currentRing++;
    }

    // A fan over one ring: triangles (b, b + k, b + k + 1), two per run.
    void FillCircle(std::int32_t ringIndex) {
        // Fewer than three vertices enclose no area, and m_count - 2 would be zero or negative as
        // a triangle count.
        if (m_count < 3) return;
        const std::int32_t b = ringIndex * m_count;
        const std::int32_t triangles = m_count - 2;
        std::int32_t* out = m_helper.AppendIndices(3 * static_cast<std::size_t>(triangles)).data();
        // Example with N = 5: of three triangles, one run writes (b, b + 1, b + 2) and (b, b + 2,
        // b + 3), and the odd one left over is (b, b + 3, b + 4). The steps of 0 hold the fan's
        // hub at b.
        out = WriteRuns<6>(out, {b, b + 1, b + 2, b, b + 2, b + 3}, {0, 2, 2, 0, 2, 2}, triangles / 2);
        if (triangles % 2 != 0) Triangle(out, b, b + triangles, b + triangles + 1);
    }

    // Quads between two rings, two per run, the last one closing the band.
    void FillRing(std::int32_t firstLayer, std::int32_t secondLayer) {
        // An empty outline must stop here, because the closing quad below is written
        // unconditionally and would have no indices to go into.
        if (m_count == 0) return;
        const std::int32_t f = firstLayer * m_count;
        const std::int32_t s = secondLayer * m_count;
        const std::int32_t last = m_count - 1;
        std::int32_t* out = m_helper.AppendIndices(6 * static_cast<std::size_t>(m_count)).data();
        // Example with N = 4: last is 3, so one run covers the quads starting at vertices 0 and 1,
        // and the odd one starting at 2 is written singly. With the closing quad that makes N
        // quads, matching the 6 * N indices appended.
        out = WriteRuns<12>(out, {f, s + 1, f + 1, f, s, s + 1, f + 1, s + 2, f + 2, f + 1, s + 1, s + 2},
                            {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, last / 2);
        if (last % 2 != 0) out = Quad(out, f + last - 1, f + last, s + last - 1, s + last);
        // This quad wraps from the last vertex back to the first, a jump that the constant steps
        // of a run cannot make.
        Quad(out, f + last, f, s + last, s);
    }

private:
    // Pushed `offset` along the normal, by up to sqrt(2) at corners, and
    // moved by `moveOffset`.
    [[nodiscard]] static Vector3 PushedOut(const ShapeGenerator::Vertex& vertex, float offset, Vector2 moveOffset) {
        // Example: an offset of 2 moves a vertex by 2 where deviationRatio is 0 and by about 2.83
        // where it is 1. A negative offset pulls the vertex inwards by the same rule.
        return moveOffset + vertex.position +
               vertex.normal * (offset * (1.0f + kCornerStretch * vertex.deviationRatio));
    }

    // `times` copies of a run of indices, each the previous one plus `step`:
    // runs of a fixed length compile to a few wide stores.
    template <std::size_t Length>
    static std::int32_t* WriteRuns(std::int32_t* out, std::array<std::int32_t, Length> run,
                                   const std::array<std::int32_t, Length>& step, std::int32_t times) {
        for (std::int32_t t = 0; t < times; ++t) {
            for (std::size_t c = 0; c < Length; ++c) {
                out[c] = run[c];
                run[c] += step[c];
            }
            out += Length;
        }
        return out;
    }

    static std::int32_t* Triangle(std::int32_t* out, std::int32_t a, std::int32_t b, std::int32_t c) {
        out[0] = a;
        out[1] = b;
        out[2] = c;
        return out + 3;
    }
    static std::int32_t* Quad(std::int32_t* out, std::int32_t firstI, std::int32_t firstJ, std::int32_t secondI,
                              std::int32_t secondJ) {
        // Both triangles share the diagonal from firstI to secondJ and wind the same way. The run
        // in FillRing spells out this same order, so the two must be changed together.
        out = Triangle(out, firstI, secondJ, firstJ);
        return Triangle(out, firstI, secondI, secondJ);
    }

    CustomVertexHelper& m_helper;
    const std::vector<ShapeGenerator::Vertex>& m_shape;
    const std::int32_t m_count;
    std::int32_t m_currentRing = 0;
    Color32Converter m_colors;
};

void FillShadow(RingWriter& writer, const ShadowSettings& shadow) {
    if (!shadow.hasShadow()) return;
    const float centre = MeshGenerator::PositionToCenter(shadow.antialiasingPosition());
    const float fade = shadow.antialiasingWidth();
    const float angle = shadow.angle() * kDegToRad;
    // An angle of 0 moves the shadow along positive x, 90 degrees along positive y. Both shadow
    // rings take the same move, which keeps the fade equally wide all round.
    const Vector2 move{shadow.offset() * std::cos(angle), shadow.offset() * std::sin(angle)};

    // Example with a width of 5 and a fade of 1: Center puts the solid edge at 4.5 and the faded
    // one at 5.5, Outside at 5 and 6, Inside at 4 and 5. Without a fade the solid edge lies
    // exactly at the width.
    const std::int32_t solid =
        writer.AddRing(shadow.width() + centre * fade - fade * 0.5f, move, shadow.color(), false);
    writer.FillCircle(solid);
    if (fade > 0.0f) {
        const std::int32_t faded = writer.AddRing(shadow.width() + centre * fade + fade * 0.5f, move,
                                                  MeshGenerator::Transparent(shadow.color()), false);
        writer.FillRing(solid, faded);
    }
}

// Returns the body's ring, or -1 without a body.
std::int32_t FillBody(RingWriter& writer, const MeshGenerator::Key& key, const MeshGenerator::RingOffsets& offsets) {
    const BodySettings& body = key.body();
    if (!body.hasBody()) return -1;
    const std::int32_t bodyRing = writer.AddRing(offsets.body, Vector2::zero(), body.color(), true);
    writer.FillCircle(bodyRing);
    // With a stroke present no faded ring is added here: FillStroke fills the gap between this
    // ring and its own inner ring, blending one colour into the other.
    if (body.antialiasingWidth() > 0.0f && !key.strokeConnectedToBody()) {
        const std::int32_t faded =
            writer.AddRing(offsets.bodyAntialiasing, Vector2::zero(), MeshGenerator::Transparent(body.color()), true);
        writer.FillRing(bodyRing, faded);
    }
    return bodyRing;
}

void FillStroke(RingWriter& writer, const MeshGenerator::Key& key, const MeshGenerator::RingOffsets& offsets,
                std::int32_t bodyRing) {
    const StrokeSettings& stroke = key.stroke();
    if (!stroke.hasStroke()) return;

    const bool tiled = stroke.tiling();
    const Vector2 scale = tiled ? stroke.tilingScale() : Vector2::one();
    const Vector2 shift = tiled ? stroke.tilingOffset() : Vector2::zero();
    const UvTransform inner{scale, shift, 0.0f, stroke.tilingRotate()};
    // Only the outer rings take the shift, so a tiled texture runs across the band; untiled, both
    // edges keep the same v.
    const UvTransform outer{scale, shift, tiled ? 1.0f : 0.0f, stroke.tilingRotate()};

    const Color color = stroke.color();
    const Color transparent = MeshGenerator::Transparent(color);
    const bool connected = key.strokeConnectedToBody();
    const bool hasFade = stroke.antialiasingWidth() > 0.0f;
    const bool fadeInside = hasFade && !connected;
    // CalculateRingOffsets keeps the inner offset at or below the stroke's centre and the outer
    // one at or above it, so without a band the two coincide. One ring then serves as both edges
    // and the fades start from it, as with a width of 1 and a centred fade of 4.
    const bool hasBand = offsets.strokeInner < offsets.strokeOuter;

    std::int32_t innerRing = -1;
    if (hasFade || fadeInside || hasBand || connected)
        innerRing = writer.AddRing(offsets.strokeInner, Vector2::zero(), inner, color);
    std::int32_t outerRing = innerRing;
    if (hasBand) outerRing = writer.AddRing(offsets.strokeOuter, Vector2::zero(), outer, color);

    // bodyRing cannot be -1 here, since a connected stroke requires a body.
    if (connected) writer.FillRing(bodyRing, innerRing);
    if (hasBand) writer.FillRing(innerRing, outerRing);
    if (fadeInside) {
        const std::int32_t faded = writer.AddRing(offsets.strokeInnerAntialiasing, Vector2::zero(), inner, transparent);
        // The ring with the smaller offset goes first, here the faded one, so that this band winds
        // like the others.
        writer.FillRing(faded, innerRing);
    }
    if (hasFade) {
        const std::int32_t faded = writer.AddRing(offsets.strokeOuterAntialiasing, Vector2::zero(), outer, transparent);
        writer.FillRing(outerRing, faded);
    }
}

}  // namespace

MeshGenerator::Key::Key(const BodySettings& body, const StrokeSettings& stroke, const ShadowSettings& shadow,
                        const VerticesSettings& vertices, std::span<const ShapeGenerator::Corner> corners,
                        Vector2 size) {
    Assign(body, stroke, shadow, vertices, corners, size);
}

void MeshGenerator::Key::Assign(const BodySettings& body, const StrokeSettings& stroke, const ShadowSettings& shadow,
                                const VerticesSettings& vertices, std::span<const ShapeGenerator::Corner> corners,
                                Vector2 size) {
    m_body = body.normalizedForKey();
    m_stroke = stroke.normalizedForKey();
    m_shadow = shadow.normalizedForKey();
    m_vertices = vertices;
    m_corners.assign(corners.begin(), corners.end());
    m_size = size;
    m_hashCode = HashCodeOf(body, stroke, shadow, vertices, corners, size);
}

bool MeshGenerator::Key::EqualityComparer::IsEquals(const Key& x, const Key& y) {
    // The corner counts must be compared before std::equal runs, because it reads as many corners
    // from y as x holds. Sizes are compared with a tolerance, but only for keys whose hash codes
    // already agree.
    return x.m_hashCode == y.m_hashCode && detail::NearlyEqual(x.m_size, y.m_size) &&
           x.m_corners.size() == y.m_corners.size() && x.m_body.Equals(y.m_body) && x.m_stroke.Equals(y.m_stroke) &&
           x.m_shadow.Equals(y.m_shadow) && x.m_vertices.Equals(y.m_vertices) &&
           std::equal(x.m_corners.begin(), x.m_corners.end(), y.m_corners.begin(),
                      [](const auto& a, const auto& b) { return a.Equals(b); });
}

std::shared_ptr<const CustomVertexHelper> MeshGenerator::AddMesh(const IMeshOwner& owner,
                                                                 const std::optional<Key>& previousKey,
                                                                 const Key& key) {
    return MeshCache::shared().AddMesh(owner, previousKey, key);
}

void MeshGenerator::RemoveMesh(const IMeshOwner& owner, const Key& key) { MeshCache::shared().RemoveMesh(owner, key); }

// Example: a band of width 4 has its centre at 4 * 0.5 = 2 when Outside and covers 0 to 4; Inside
// it covers -4 to 0, and with Center -2 to 2.
float MeshGenerator::PositionToCenter(OutlinePosition position) {
    switch (position) {
        case OutlinePosition::Outside: return 0.5f;
        case OutlinePosition::Inside: return -0.5f;
        case OutlinePosition::Center: return 0.0f;
    }
    return 0.0f;  // a stored value outside the enumeration places the band like Center
}

// Red, green and blue are kept so that a fade changes in opacity alone; blending towards
// transparent black would darken the edge.
Color MeshGenerator::Transparent(Color color) { return {color.r, color.g, color.b, 0.0f}; }

// Example: a stroke of width 4 placed Outside has its edges at 0 and 4. A centred fade of 1 then
// makes it solid from 0.5 to 3.5 and transparent at -0.5 and 4.5.
MeshGenerator::RingOffsets MeshGenerator::CalculateRingOffsets(const Key& key) {
    const StrokeSettings& stroke = key.stroke();
    const BodySettings& body = key.body();
    const float strokeWidth = stroke.width();
    const float strokeFade = stroke.antialiasingWidth();
    const float bodyFade = body.antialiasingWidth();

    const float centre = strokeWidth * PositionToCenter(stroke.position());
    const float innerEdge = centre - strokeWidth * 0.5f;
    const float outerEdge = centre + strokeWidth * 0.5f;
    const float fadeCentre = strokeFade * PositionToCenter(stroke.antialiasingPosition());
    const float halfStrokeFade = strokeFade * 0.5f;
    // The body's fade is placed relative to the stroke's inner edge, so the body ends where the
    // stroke begins. With a stroke width of 0 that edge is the outline itself.
    const float bodyFadeCentre = innerEdge + bodyFade * PositionToCenter(body.antialiasingPosition());
    const float halfBodyFade = bodyFade * 0.5f;

    RingOffsets offsets;
    // The fade's centre is subtracted at the inner edge and added at the outer one, so Outside
    // moves both fades away from the band. Clamping to the centre stops a wide fade from making
    // the two solid edges cross.
    offsets.strokeInner = std::min(centre, innerEdge - fadeCentre + halfStrokeFade);
    offsets.strokeInnerAntialiasing = innerEdge - fadeCentre - halfStrokeFade;
    offsets.strokeOuter = std::max(centre, outerEdge + fadeCentre - halfStrokeFade);
    offsets.strokeOuterAntialiasing = outerEdge + fadeCentre + halfStrokeFade;
    offsets.body = bodyFadeCentre - halfBodyFade;
    offsets.bodyAntialiasing = bodyFadeCentre + halfBodyFade;
    if (key.strokeConnectedToBody()) {
        // The body blends straight into the stroke, never past its centre.
        const float seam = std::min(bodyFadeCentre + halfBodyFade, centre);
        // Example: with the stroke's inner edge at 0, its centre at 2 and a centred body fade of
        // 1, the body is solid up to -0.5 and the stroke's colour is reached at the seam, 0.5.
        offsets.strokeInner = seam;
        offsets.strokeInnerAntialiasing = seam;
        offsets.bodyAntialiasing = seam;
    }
    return offsets;
}

void MeshGenerator::FillMesh(const Key& key, CustomVertexHelper& vertexHelper,
                             std::vector<ShapeGenerator::Vertex>& shape) {
    vertexHelper.Clear();
    const StrokeSettings& stroke = key.stroke();
    const VerticesSettings& vertices = key.vertices();
    // The outline may come back empty; each ring then adds no vertices, both fills return early
    // and the mesh stays empty.
    ShapeGenerator::CalculateShape(shape, key.corners(), key.size(), stroke.hasStroke() && stroke.tiling(),
                                   vertices.unitsPerVertexInRounds(), vertices.maxVerticesInRound());
    const RingOffsets offsets = CalculateRingOffsets(key);

    RingWriter writer(vertexHelper, shape);
    FillShadow(writer, key.shadow());
    // The body must come before the stroke, which needs its ring number, and triangles appended
    // later are painted over earlier ones.
    const std::int32_t bodyRing = FillBody(writer, key, offsets);
    FillStroke(writer, key, offsets, bodyRing);
}

}  // namespace QModules::ProceduralPolygons
