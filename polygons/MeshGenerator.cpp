#include "polygons/MeshGenerator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>

#include "polygons/InvalidPolygonError.h"
#include "polygons/MeshCache.h"
#include "polygons/detail/FloatLanes.h"
#include "polygons/detail/ValueHash.h"

namespace QModules::ProceduralPolygons {

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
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

    // Four coordinates at once, in place.
    void Apply(detail::FloatLanes& u, detail::FloatLanes& v) const {
        const detail::FloatLanes tu = offset.x + scale.x * u;
        const detail::FloatLanes tv = offset.y + scale.y * (v + vShift);
        u = rotate ? -tv : tu;
        v = rotate ? tu : tv;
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

// The rings and triangles of one mesh. Ring k owns the vertex indices
// k*N .. k*N + N - 1, N being the outline's vertex count.
//
// FillShadow, FillBody and FillStroke lay the mesh out in drawing order,
// then Write computes it: with the layout known, both lists are sized once
// and every item is written once, four at a time (detail/FloatLanes.h).
class RingWriter {
public:
    // Body and shadow rings: one colour, optionally times the corner colours.
    std::int32_t AddRing(float offset, Vector2 moveOffset, Color colorMultiplier, bool useVertexColor) {
        Ring& ring = Add(offset, moveOffset, colorMultiplier);
        ring.useVertexColor = useVertexColor;
        return Index(ring);
    }

    // Stroke rings: one colour, transformed texture coordinates.
    std::int32_t AddRing(float offset, Vector2 moveOffset, const UvTransform& uvTransformation, Color color) {
        Ring& ring = Add(offset, moveOffset, color);
        ring.transformsUv = true;
        ring.uvTransformation = uvTransformation;
        return Index(ring);
    }

    // A fan over one ring.
    void FillCircle(std::int32_t ringIndex) { m_triangles.at(m_triangleCount++) = {ringIndex, kFan}; }
    // Quads between two rings.
    void FillRing(std::int32_t firstLayer, std::int32_t secondLayer) {
        m_triangles.at(m_triangleCount++) = {firstLayer, secondLayer};
    }

    void Write(CustomVertexHelper& helper, const std::vector<ShapeGenerator::Vertex>& shape) const {
        const auto count = static_cast<std::int32_t>(shape.size());
        std::size_t indexCount = 0;
        for (std::size_t t = 0; t < m_triangleCount; ++t) indexCount += IndexCount(m_triangles[t], count);
        const auto [vertices, indices] = helper.ResizeForOverwrite(m_ringCount * shape.size(), indexCount);
        std::int32_t* out = indices.data();
        for (std::size_t t = 0; t < m_triangleCount; ++t) out = WriteTriangles(out, m_triangles[t], count);
        WriteVertices(vertices, shape);
    }

private:
    using FloatLanes = detail::FloatLanes;
    using IntLanes = detail::IntLanes;
    static constexpr std::size_t kLanes = detail::kLanes;

    struct Ring {
        float offset;
        Vector2 moveOffset;
        Color color;  // the colour, or the multiplier of the corner colours
        bool useVertexColor;
        bool transformsUv;  // else the outline's own coordinates
        UvTransform uvTransformation;
    };
    // Between two rings, or a fan over the first.
    struct Triangles {
        std::int32_t first;
        std::int32_t second;
    };
    static constexpr std::int32_t kFan = -1;
    // The shadow and the body have two rings at most, the stroke four; each
    // ring but the stroke's outermost starts one set of triangles at most.
    static constexpr std::size_t kMaxRings = 8;

    // Written member by member: the layout is made on every mesh fill.
    Ring& Add(float offset, Vector2 moveOffset, Color color) {
        Ring& ring = m_rings.at(m_ringCount++);
        ring.offset = offset;
        ring.moveOffset = moveOffset;
        ring.color = color;
        ring.useVertexColor = false;
        ring.transformsUv = false;
        return ring;
    }
    [[nodiscard]] std::int32_t Index(const Ring& ring) const {
        return static_cast<std::int32_t>(&ring - m_rings.data());
    }

    // A fan has N - 2 triangles (none when N < 3), a band two per outline vertex.
    [[nodiscard]] static std::size_t IndexCount(Triangles triangles, std::int32_t count) {
        if (triangles.second == kFan) return count < 3 ? 0 : 3 * static_cast<std::size_t>(count - 2);
        return 6 * static_cast<std::size_t>(count);
    }

    // Fan: triangles (b, b + k, b + k + 1), four per run. Band: quads (i, i + 1), two per run, the last one
    // closing the band.
    static std::int32_t* WriteTriangles(std::int32_t* out, Triangles triangles, std::int32_t count) {
        if (triangles.second == kFan) {
            if (count < 3) return out;
            const std::int32_t b = triangles.first * count;
            const std::int32_t fan = count - 2;
            out = WriteRuns(out, {IntLanes{b, b + 1, b + 2, b}, IntLanes{b + 2, b + 3, b, b + 3},
                                  IntLanes{b + 4, b, b + 4, b + 5}},
                            {IntLanes{0, 4, 4, 0}, IntLanes{4, 4, 0, 4}, IntLanes{4, 0, 4, 4}}, fan / 4);
            for (std::int32_t k = fan - fan % 4 + 1; k <= fan; ++k) out = Triangle(out, b, b + k, b + k + 1);
            return out;
        }
        if (count == 0) return out;
        const std::int32_t f = triangles.first * count;
        const std::int32_t s = triangles.second * count;
        const std::int32_t last = count - 1;
        const IntLanes two{2, 2, 2, 2};
        out = WriteRuns(out,
                        {IntLanes{f, s + 1, f + 1, f}, IntLanes{s, s + 1, f + 1, s + 2},
                         IntLanes{f + 2, f + 1, s + 1, s + 2}},
                        {two, two, two}, last / 2);
        if (last % 2 != 0) out = Quad(out, f + last - 1, f + last, s + last - 1, s + last);
        return Quad(out, f + last, f, s + last, s);
    }

    // `times` copies of a run of twelve indices, each the previous one plus `step`.
    static std::int32_t* WriteRuns(std::int32_t* out, std::array<IntLanes, 3> run,
                                   const std::array<IntLanes, 3>& step, std::int32_t times) {
        for (std::int32_t t = 0; t < times; ++t) {
            for (std::size_t part = 0; part < run.size(); ++part) {
                std::memcpy(out, &run[part], sizeof(IntLanes));
                out += kLanes;
                run[part] += step[part];
            }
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

    // Four outline vertices, a lane each.
    struct OutlineLanes {
        FloatLanes x, y, normalX, normalY;
        FloatLanes stretch;  // along the normal: 1 on straight runs, up to sqrt(2) at corners
        FloatLanes u, v;
        bool oneColor;  // all four lanes are there and share the corner colour
    };
    // Outline vertices are put in lanes a chunk at a time, and every ring
    // is written from the chunk.
    static constexpr std::size_t kChunkBlocks = 16;

    // Each ring's vertex k lies at the outline's vertex k pushed `offset`
    // along its normal, by up to sqrt(2) at corners, and moved by the
    // ring's move offset.
    void WriteVertices(std::span<UIVertex> out, const std::vector<ShapeGenerator::Vertex>& shape) const {
        const std::size_t count = shape.size();
        // Colours are converted once per ring, or for rings that use the
        // corner colours once per block of one corner colour.
        Color32Converter colors;
        std::array<Color32, kMaxRings> ringColors;
        for (std::size_t r = 0; r < m_ringCount; ++r) {
            if (!m_rings[r].useVertexColor) ringColors[r] = colors(m_rings[r].color);
        }
        std::array<Color32Converter, kMaxRings> cornerColors;

        std::array<OutlineLanes, kChunkBlocks> chunk;
        for (std::size_t chunkFirst = 0; chunkFirst < count; chunkFirst += kChunkBlocks * kLanes) {
            const std::size_t blocks = std::min(kChunkBlocks, (count - chunkFirst + kLanes - 1) / kLanes);
            for (std::size_t b = 0; b < blocks; ++b) chunk[b] = LanesOf(shape, chunkFirst + b * kLanes);

            for (std::size_t r = 0; r < m_ringCount; ++r) {
                const Ring& ring = m_rings[r];
                for (std::size_t b = 0; b < blocks; ++b) {
                    const OutlineLanes& lanes = chunk[b];
                    const std::size_t first = chunkFirst + b * kLanes;
                    const FloatLanes push = ring.offset * lanes.stretch;
                    const FloatLanes x = (ring.moveOffset.x + lanes.x) + lanes.normalX * push;
                    const FloatLanes y = (ring.moveOffset.y + lanes.y) + lanes.normalY * push;
                    FloatLanes u = lanes.u;
                    FloatLanes v = lanes.v;
                    if (ring.transformsUv) ring.uvTransformation.Apply(u, v);

                    UIVertex* ringOut = out.data() + r * count + first;
                    const bool full = first + kLanes <= count;
                    if (!ring.useVertexColor && full) {
                        StoreVertices(ringOut, x, y, ringColors[r], u, v);
                    } else if (ring.useVertexColor && lanes.oneColor) {
                        StoreVertices(ringOut, x, y, cornerColors[r](ring.color * shape[first].color), u, v);
                    } else {
                        for (std::size_t lane = 0; lane < std::min(kLanes, count - first); ++lane) {
                            const Color32 color = ring.useVertexColor
                                                      ? cornerColors[r](ring.color * shape[first + lane].color)
                                                      : ringColors[r];
                            ringOut[lane] = {{x[lane], y[lane], 0.0f}, color, {u[lane], v[lane]}};
                        }
                    }
                }
            }
        }
    }

    // Lanes past the end repeat the block's first vertex; their results are dropped.
    static OutlineLanes LanesOf(const std::vector<ShapeGenerator::Vertex>& shape, std::size_t first) {
        const std::size_t lanes = std::min(kLanes, shape.size() - first);
        const ShapeGenerator::Vertex& v0 = shape[first];
        const ShapeGenerator::Vertex& v1 = shape[lanes > 1 ? first + 1 : first];
        const ShapeGenerator::Vertex& v2 = shape[lanes > 2 ? first + 2 : first];
        const ShapeGenerator::Vertex& v3 = shape[lanes > 3 ? first + 3 : first];
        OutlineLanes result;
        result.x = FloatLanes{v0.position.x, v1.position.x, v2.position.x, v3.position.x};
        result.y = FloatLanes{v0.position.y, v1.position.y, v2.position.y, v3.position.y};
        result.normalX = FloatLanes{v0.normal.x, v1.normal.x, v2.normal.x, v3.normal.x};
        result.normalY = FloatLanes{v0.normal.y, v1.normal.y, v2.normal.y, v3.normal.y};
        const FloatLanes deviation{v0.deviationRatio, v1.deviationRatio, v2.deviationRatio, v3.deviationRatio};
        result.stretch = 1.0f + kCornerStretch * deviation;
        result.u = FloatLanes{v0.uv.x, v1.uv.x, v2.uv.x, v3.uv.x};
        result.v = FloatLanes{v0.uv.y, v1.uv.y, v2.uv.y, v3.uv.y};
        result.oneColor = lanes == kLanes && v1.color == v0.color && v2.color == v0.color && v3.color == v0.color;
        return result;
    }

    // Four vertices of one colour at once: their 24 floats, laid out as the
    // vertices are, go out in six wide stores.
    static void StoreVertices(UIVertex* out, FloatLanes x, FloatLanes y, Color32 color, FloatLanes u, FloatLanes v) {
        static_assert(sizeof(UIVertex) == 6 * sizeof(float) && offsetof(UIVertex, color) == 3 * sizeof(float) &&
                      offsetof(UIVertex, uv0) == 4 * sizeof(float));
        const float colorBits = std::bit_cast<float>(color);
        const FloatLanes zeroAndColor{0.0f, colorBits, 0.0f, colorBits};
        const FloatLanes positionsLow = __builtin_shufflevector(x, y, 0, 4, 1, 5);   // x0 y0 x1 y1
        const FloatLanes positionsHigh = __builtin_shufflevector(x, y, 2, 6, 3, 7);  // x2 y2 x3 y3
        const FloatLanes uvsLow = __builtin_shufflevector(u, v, 0, 4, 1, 5);
        const FloatLanes uvsHigh = __builtin_shufflevector(u, v, 2, 6, 3, 7);
        auto* bytes = reinterpret_cast<unsigned char*>(out);
        const auto store = [&bytes](FloatLanes lanes) {
            std::memcpy(bytes, &lanes, sizeof(lanes));
            bytes += sizeof(lanes);
        };
        store(__builtin_shufflevector(positionsLow, zeroAndColor, 0, 1, 4, 5));   // x0 y0 0 c
        store(__builtin_shufflevector(uvsLow, positionsLow, 0, 1, 6, 7));         // u0 v0 x1 y1
        store(__builtin_shufflevector(zeroAndColor, uvsLow, 0, 1, 6, 7));         // 0 c u1 v1
        store(__builtin_shufflevector(positionsHigh, zeroAndColor, 0, 1, 4, 5));  // x2 y2 0 c
        store(__builtin_shufflevector(uvsHigh, positionsHigh, 0, 1, 6, 7));       // u2 v2 x3 y3
        store(__builtin_shufflevector(zeroAndColor, uvsHigh, 0, 1, 6, 7));        // 0 c u3 v3
    }

    std::array<Ring, kMaxRings> m_rings;
    std::size_t m_ringCount = 0;
    std::array<Triangles, kMaxRings> m_triangles;
    std::size_t m_triangleCount = 0;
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
    const StrokeSettings& stroke = key.stroke();
    const VerticesSettings& vertices = key.vertices();
    try {
        ShapeGenerator::CalculateShape(shape, key.corners(), key.size(), stroke.hasStroke() && stroke.tiling(),
                                       vertices.unitsPerVertexInRounds(), vertices.maxVerticesInRound());
    } catch (const InvalidPolygonError&) {
        vertexHelper.Clear();
        throw;
    }
    const RingOffsets offsets = CalculateRingOffsets(key);

    RingWriter writer;
    FillShadow(writer, key.shadow());
    const std::int32_t bodyRing = FillBody(writer, key, offsets);
    FillStroke(writer, key, offsets, bodyRing);
    writer.Write(vertexHelper, shape);
}

}  // namespace QModules::ProceduralPolygons
