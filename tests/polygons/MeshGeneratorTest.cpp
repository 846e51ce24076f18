/*
 * Checks the geometry built for a look and the key that identifies it. A key gathers the body,
 * stroke, shadow, corners and size; the generator turns it into rings of vertices, each a copy of
 * the outline pushed in or out by an offset, then fills the innermost with a triangle fan and
 * joins neighbours with strips. A fade is a strip whose far ring has zero alpha. Most expectations
 * are worked out by hand for a 200 by 100 rectangle centred on the origin, so ring order and index
 * order are part of what is fixed here.
 */
#include <gtest/gtest.h>

#include "polygons/MeshGenerator.h"
#include "tests/polygons/PolygonFixtures.h"

namespace QModules::ProceduralPolygons {
namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
using Engine::UI::UIVertex;
using testing::RectangleCorners;
using Key = MeshGenerator::Key;

// Half the size puts the outline's bottom-right corner at (100, -50), the point from which the
// expected ring positions are counted.
constexpr Vector2 kSize{200, 100};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
// The far edge of a black fade: the colour channels stay and alpha alone drops to zero.
constexpr Color32 kClearBlack{0, 0, 0, 0};

// Zero width switches a fade off, so no ring is made for it.
const LineWidth kNoFade = LineWidth::Custom(0, OutlinePosition::Center);

Key MakeKey(const BodySettings& body, const StrokeSettings& stroke,
            const ShadowSettings& shadow = ShadowSettings::DefaultValues(),
            const std::vector<ShapeGenerator::Corner>& corners = RectangleCorners()) {
    return Key(body, stroke, shadow, VerticesSettings::DefaultValues(), corners, kSize);
}

// Fills new buffers directly through the generator, so results depend neither on the cache nor on
// recycled storage.
CustomVertexHelper Mesh(const Key& key) {
    CustomVertexHelper helper;
    std::vector<ShapeGenerator::Vertex> shape;
    MeshGenerator::FillMesh(key, helper, shape);
    return helper;
}

// The first vertex of a ring over the rectangle's outline lies at its
// bottom-right corner, pushed along the diagonal.
void ExpectRingStart(const CustomVertexHelper& mesh, std::size_t ring, Vector2 position, Color32 color,
                     std::size_t ringSize = 4) {
    SCOPED_TRACE(ring);
    // Rings are stored one after another, so ring 2 of size 4 starts at vertex 8. An offset d
    // should place that vertex at (100 + d, -50 - d). `at` throws if the ring was not built.
    const UIVertex& vertex = mesh.vertices().at(ring * ringSize);
    EXPECT_NEAR(vertex.position.x, position.x, 1e-4f);
    EXPECT_NEAR(vertex.position.y, position.y, 1e-4f);
    EXPECT_EQ(vertex.position.z, 0.0f);
    EXPECT_EQ(vertex.color, color);
}

TEST(MeshGenerator, RingOffsetsPlaceBandsAndFades) {
    // Offsets count from the outline, negative inwards. In the last case a band 2 wide lying
    // outside spans 0 to 2, and its fades, 1 wide and outside as well, reach -1 on the inner side
    // and 3 on the outer. The hairline's band has no width, so both its edges sit at 0 and its
    // centred fades reach half a unit either way.
    const struct {
        const char* name;
        BodySettings body;
        StrokeSettings stroke;
        MeshGenerator::RingOffsets expected;
    } cases[] = {
        {"defaults", BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), {-3, -2, -2, -2, -0.5f, 0.5f}},
        {"body only", BodySettings::DefaultValues(), StrokeSettings::WithoutStroke(), {0, 1, 0, 0, 0, 0}},
        {"hairline",
         BodySettings::WithoutBody(),
         StrokeSettings::Custom(kNoFade, Color::black(), LineWidth::Custom(1, OutlinePosition::Center),
                                StrokeTilingSettings::DefaultValues()),
         {0, 0, -0.5f, 0, 0, 0.5f}},
        {"outside band, outside fades",
         BodySettings::WithoutBody(),
         StrokeSettings::Custom(LineWidth::Custom(2, OutlinePosition::Outside), Color::black(),
                                LineWidth::Custom(1, OutlinePosition::Outside), StrokeTilingSettings::DefaultValues()),
         {0, 0, -1, 0, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto offsets = MeshGenerator::CalculateRingOffsets(MakeKey(c.body, c.stroke));
        EXPECT_FLOAT_EQ(offsets.body, c.expected.body);
        EXPECT_FLOAT_EQ(offsets.bodyAntialiasing, c.expected.bodyAntialiasing);
        EXPECT_FLOAT_EQ(offsets.strokeInnerAntialiasing, c.expected.strokeInnerAntialiasing);
        EXPECT_FLOAT_EQ(offsets.strokeInner, c.expected.strokeInner);
        EXPECT_FLOAT_EQ(offsets.strokeOuter, c.expected.strokeOuter);
        EXPECT_FLOAT_EQ(offsets.strokeOuterAntialiasing, c.expected.strokeOuterAntialiasing);
    }
    // The factor is multiplied by the line's width to give the shift of its centre: a width of 2
    // outside is centred at 1 and so runs from 0 to 2.
    EXPECT_EQ(MeshGenerator::PositionToCenter(OutlinePosition::Outside), 0.5f);
    EXPECT_EQ(MeshGenerator::PositionToCenter(OutlinePosition::Inside), -0.5f);
    EXPECT_EQ(MeshGenerator::PositionToCenter(OutlinePosition::Center), 0.0f);
    // Keeping the colour while alpha goes to zero lets a fade blend out without shifting towards
    // another hue.
    EXPECT_EQ(MeshGenerator::Transparent({0.1f, 0.2f, 0.3f, 0.9f}), (Color{0.1f, 0.2f, 0.3f, 0}));
}

TEST(MeshGenerator, NothingSwitchedOnGivesAnEmptyMesh) {
    const CustomVertexHelper mesh = Mesh(MakeKey(BodySettings::WithoutBody(), StrokeSettings::WithoutStroke()));
    EXPECT_TRUE(mesh.vertices().empty());
    EXPECT_TRUE(mesh.indices().empty());
}

TEST(MeshGenerator, BodyOnlyIsAFanWithAFadeOneUnitOutside) {
    const CustomVertexHelper mesh = Mesh(MakeKey(BodySettings::DefaultValues(), StrokeSettings::WithoutStroke()));
    const std::size_t n = 4;
    ASSERT_EQ(mesh.vertices().size(), 2 * n);
    // The fan takes n - 2 triangles and the strip two per side: 2 + 8 = 10 triangles, 30 indices.
    ASSERT_EQ(mesh.indices().size(), 3 * ((n - 2) + 2 * n));
    ExpectRingStart(mesh, 0, {100, -50}, kWhite);
    ExpectRingStart(mesh, 1, {101, -51}, {255, 255, 255, 0});  // the corner is pushed by sqrt(2)
    // The first six indices are the fan around vertex 0. The next six are the quad on the side
    // from 0 to 1, whose outer corners are 4 and 5 in the second ring.
    const std::vector<std::int32_t> expectedStart = {0, 1, 2, 0, 2, 3, 0, 5, 1, 0, 4, 5};
    EXPECT_EQ(std::vector<std::int32_t>(mesh.indices().begin(), mesh.indices().begin() + 12), expectedStart);
    for (std::size_t k = 0; k < n; ++k) {
        const Vector2 uv = mesh.vertices()[k].uv0;
        const Vector2 position = mesh.vertices()[k].position;
        // Positions are centred, so adding a half maps them to 0..1: the corner (100, -50) gets
        // (1, 0). The fade vertex beyond it keeps (1, 0) too, although it lies at x = 101.
        EXPECT_FLOAT_EQ(uv.x, position.x / kSize.x + 0.5f);
        EXPECT_FLOAT_EQ(uv.y, position.y / kSize.y + 0.5f);
        EXPECT_EQ(mesh.vertices()[n + k].uv0, uv) << "all rings share the outline's texture coordinates";
    }
}

TEST(MeshGenerator, TrianglesAreAFanAndAClosedStrip) {
    const auto triangle = std::vector<ShapeGenerator::Corner>{testing::CornerAt({-50, -50}), testing::CornerAt({0, 50}),
                                                              testing::CornerAt({50, -50})};
    const struct {
        const char* name;
        std::vector<ShapeGenerator::Corner> corners;
        std::int32_t n;
    } cases[] = {{"triangle", triangle, 3},
                 {"rectangle", RectangleCorners(), 4},
                 {"circle", RectangleCorners(1, true), 32},
                 {"rounded", RectangleCorners(20), 20}};
    // Rebuilds the whole index list from the vertex count alone, so an outline of any shape must
    // follow the same pattern.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CustomVertexHelper mesh = Mesh(MakeKey(BodySettings::DefaultValues(), StrokeSettings::WithoutStroke(),
                                                     ShadowSettings::DefaultValues(), c.corners));
        ASSERT_EQ(mesh.vertices().size(), 2u * c.n);
        std::vector<std::int32_t> expected;
        for (std::int32_t k = 1; k <= c.n - 2; ++k) expected.insert(expected.end(), {0, k, k + 1});
        for (std::int32_t i = 0; i < c.n; ++i) {
            // The wrap closes the strip. With n = 3 and i = 2, j is 0, which gives the triangles
            // (2, 3, 0) and (2, 5, 3).
            const std::int32_t j = (i + 1) % c.n;
            expected.insert(expected.end(), {i, c.n + j, j, i, c.n + i, c.n + j});
        }
        EXPECT_EQ(mesh.indices(), expected);
    }
}

TEST(CustomVertexHelper, AppendsVerticesAndTrianglesAndClearsKeepingStorage) {
    CustomVertexHelper helper;
    helper.AddVert({1, 2, 0}, {1, 2, 3, 4}, {0.5f, 0.25f});
    // Indices are stored as given: vertices 1 and 2 do not exist at this point.
    helper.AddTriangle(0, 2, 1);
    ASSERT_EQ(helper.vertices().size(), 1u);
    EXPECT_EQ(helper.vertices()[0], (UIVertex{{1, 2, 0}, {1, 2, 3, 4}, {0.5f, 0.25f}}));
    EXPECT_EQ(helper.indices(), (std::vector<std::int32_t>{0, 2, 1}));
    // Reused meshes count on this: after clearing, the next vertex must land in the memory already
    // allocated.
    const auto* storage = helper.vertices().data();
    helper.Clear();
    EXPECT_TRUE(helper.vertices().empty());
    EXPECT_TRUE(helper.indices().empty());
    helper.AddVert({}, {}, {});
    EXPECT_EQ(helper.vertices().data(), storage);
}

TEST(MeshGenerator, DefaultLookBlendsBodyIntoStrokeAndFadesOutside) {
    const CustomVertexHelper mesh = Mesh(MakeKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues()));
    const std::size_t n = 4;
    ASSERT_EQ(mesh.vertices().size(), 4 * n);
    // A fan of 2 triangles and three strips of 8 make 26 triangles, 78 indices. The strip between
    // the white body ring and the black stroke ring does the blending, so neither needs a fade
    // ring on that side.
    ASSERT_EQ(mesh.indices().size(), 3 * ((n - 2) + 3 * 2 * n));
    ExpectRingStart(mesh, 0, {97, -47}, kWhite);              // body at -3
    ExpectRingStart(mesh, 1, {98, -48}, kBlack);              // stroke inner at -2
    ExpectRingStart(mesh, 2, {99.5f, -49.5f}, kBlack);        // stroke outer at -0.5
    ExpectRingStart(mesh, 3, {100.5f, -50.5f}, kClearBlack);  // fade at +0.5
    for (const std::int32_t index : mesh.indices()) EXPECT_LT(index, static_cast<std::int32_t>(4 * n));
}

TEST(MeshGenerator, ShadowIsMovedAndDrawnFirst) {
    // Size 5, distance 5, angle 0 degrees: the corner is pushed to (105, -55), then moved right to
    // (110, -55).
    const ShadowSettings shadow =
        ShadowSettings::Custom(5, 5, 0, Color::black(), LineWidth::Custom(1, OutlinePosition::Outside));
    const CustomVertexHelper alone =
        Mesh(MakeKey(BodySettings::WithoutBody(), StrokeSettings::WithoutStroke(), shadow));
    ASSERT_EQ(alone.vertices().size(), 8u);
    ASSERT_EQ(alone.indices().size(), 3u * (2 + 8));
    ExpectRingStart(alone, 0, {110, -55}, kBlack);       // 5 outside, moved by (5, 0)
    ExpectRingStart(alone, 1, {111, -56}, kClearBlack);  // 6 outside

    // At 90 degrees the distance of 10 points up, which takes (105, -55) to (105, -45).
    const ShadowSettings upward = ShadowSettings::Custom(5, 10, 90, Color::black(), kNoFade);
    const CustomVertexHelper withBody =
        Mesh(MakeKey(BodySettings::DefaultValues(), StrokeSettings::WithoutStroke(), upward));
    ASSERT_EQ(withBody.vertices().size(), 12u);  // shadow without fade, body, body fade
    ExpectRingStart(withBody, 0, {105, -45}, kBlack);
    ExpectRingStart(withBody, 1, {100, -50}, kWhite);
    // Later triangles are painted over earlier ones, so the shadow's fan has to open the index
    // list to lie beneath the body.
    EXPECT_EQ(std::vector<std::int32_t>(withBody.indices().begin(), withBody.indices().begin() + 3),
              (std::vector<std::int32_t>{0, 1, 2}));
}

TEST(MeshGenerator, ZeroWidthStrokeWithAFadeDrawsAHairline) {
    const StrokeSettings hairline = StrokeSettings::Custom(
        kNoFade, Color::black(), LineWidth::Custom(1, OutlinePosition::Center), StrokeTilingSettings::DefaultValues());
    const CustomVertexHelper mesh = Mesh(MakeKey(BodySettings::WithoutBody(), hairline));
    const std::size_t n = 4;
    ASSERT_EQ(mesh.vertices().size(), 3 * n);
    // Two strips of 8 triangles share the opaque ring in the middle; without a body there is no
    // fan.
    ASSERT_EQ(mesh.indices().size(), 3 * 4 * n);
    ExpectRingStart(mesh, 0, {100, -50}, kBlack);
    ExpectRingStart(mesh, 1, {99.5f, -49.5f}, kClearBlack);
    ExpectRingStart(mesh, 2, {100.5f, -50.5f}, kClearBlack);
}

TEST(MeshGenerator, CornerColoursTintTheBodyOnly) {
    std::vector<ShapeGenerator::Corner> corners = RectangleCorners();
    const Color colors[] = {Color::red(), Color::green(), Color::blue(), Color::white()};
    // With the outline starting at the last corner, corner 3 (white) colours vertex 0 and corner 0
    // (red) colours vertex 1.
    for (std::size_t k = 0; k < 4; ++k) corners[k].color = colors[k];
    const CustomVertexHelper mesh =
        Mesh(MakeKey(BodySettings::Colored({1, 1, 1, 0.5f}), StrokeSettings::DefaultValues(),
                     ShadowSettings::DefaultValues(), corners));
    // The outline starts with the last corner: white, red, green, blue.
    const Color32 body[] = {{255, 255, 255, 128}, {255, 0, 0, 128}, {0, 255, 0, 128}, {0, 0, 255, 128}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(mesh.vertices()[k].color, body[k]) << k;
        // The second ring is the stroke's inner edge, which must stay black whatever the corners'
        // colours.
        EXPECT_EQ(mesh.vertices()[4 + k].color, kBlack) << k;
    }
}

TEST(MeshGenerator, ColourChannelsRoundHalfToEven) {
    const float twoAndAHalf = 0.00980392192f;  // * 255 is exactly 2.5
    // Guards the test itself: unless the product is an exact tie, the rounding rule would not be
    // put to the proof.
    ASSERT_EQ(twoAndAHalf * 255.0f, 2.5f);
    const CustomVertexHelper mesh =
        Mesh(MakeKey(BodySettings::Colored({twoAndAHalf, 0.5f, 1.5f, -1}), StrokeSettings::WithoutStroke()));
    // 2.5 goes to the even 2 where rounding up would give 3, and 127.5 goes to 128. The 1.5 and -1
    // are clamped to 255 and 0.
    EXPECT_EQ(mesh.vertices()[0].color, (Color32{2, 128, 255, 0}));
}

TEST(MeshGenerator, TiledStrokeMapsTheTextureAlongAndAcrossTheBand) {
    for (const bool rotated : {false, true}) {
        SCOPED_TRACE(rotated);
        StrokeSettings stroke = StrokeSettings::DefaultValues();
        stroke.tilingSettings(StrokeTilingSettings::Custom({2, 1}, {0.25f, 0}, rotated));
        const CustomVertexHelper mesh = Mesh(MakeKey(BodySettings::DefaultValues(), stroke));
        // The first corner appears twice, once with u = 0 and once with u = 1; with a single
        // vertex the last side would run the texture backwards.
        const std::size_t n = 5;  // the seam vertex closes the texture
        ASSERT_EQ(mesh.vertices().size(), 4 * n);
        // A quarter turn, applied after scale and offset: (0.25, 1) becomes (-1, 0.25).
        const auto turn = [&](Vector2 uv) { return rotated ? Vector2{-uv.y, uv.x} : uv; };
        const auto& v = mesh.vertices();
        EXPECT_EQ(v[0].uv0, (Vector2{0, 0}));  // body: u along the outline, untransformed
        EXPECT_EQ(v[n - 1].uv0, (Vector2{1, 0}));
        // Along the outline u runs from 0 to 1, is scaled by 2 and shifted by 0.25, so the stroke
        // goes from 0.25 to 2.25. Across the band v is 0 at the inner edge and 1 at the outer.
        EXPECT_EQ(v[n].uv0, turn({0.25f, 0}));  // stroke inner edge
        EXPECT_EQ(v[2 * n - 1].uv0, turn({2.25f, 0}));
        EXPECT_EQ(v[2 * n].uv0, turn({0.25f, 1}));                 // stroke outer edge
        EXPECT_EQ(v[3 * n + 2].uv0, turn({0.25f + 2 * 0.5f, 1}));  // outer fade, halfway round
    }
}

TEST(MeshGeneratorKey, HashIsTakenBeforeSwitchedOffPartsAreZeroed) {
    StrokeSettings redOff = StrokeSettings::Colored(Color::red(), 2, OutlinePosition::Inside);
    redOff.hasStroke(false);
    StrokeSettings blueOff = StrokeSettings::Colored(Color::blue(), 2, OutlinePosition::Inside);
    blueOff.hasStroke(false);
    const Key red = MakeKey(BodySettings::DefaultValues(), redOff);
    const Key blue = MakeKey(BodySettings::DefaultValues(), blueOff);
    // Both switched-off strokes are zeroed and compare equal, so it is the hash that keeps the
    // keys apart. Two such looks therefore never share a cached mesh.
    EXPECT_TRUE(red.stroke().Equals(blue.stroke()));
    EXPECT_FALSE(red.strokeConnectedToBody());
    EXPECT_NE(red.hashCode(), blue.hashCode());
    EXPECT_FALSE(Key::EqualityComparer::IsEquals(red, blue));
}

TEST(MeshGeneratorKey, ComparerLooksAtEveryPartOfTheLook) {
    const Key base = MakeKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues());
    EXPECT_TRUE(base.strokeConnectedToBody());
    EXPECT_TRUE(
        Key::EqualityComparer::IsEquals(base, MakeKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues())));
    EXPECT_EQ(Key::EqualityComparer::GetHashCode(base), base.hashCode());

    std::vector<ShapeGenerator::Corner> rounded = RectangleCorners();
    rounded[2].value = 4;
    const std::vector<ShapeGenerator::Corner> five = [] {
        auto c = RectangleCorners();
        // Repeats the last corner, so the first four still match the base and the count alone
        // tells the lists apart.
        c.push_back(c.back());
        return c;
    }();
    // Each key departs from the base in one part: body, stroke, shadow, one corner's value, corner
    // count, vertices settings and, last, a height one unit greater.
    const Key others[] = {
        MakeKey(BodySettings::Colored(Color::red()), StrokeSettings::DefaultValues()),
        MakeKey(BodySettings::DefaultValues(), StrokeSettings::Colored(Color::black(), 4, OutlinePosition::Inside)),
        MakeKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(),
                ShadowSettings::Custom(5, 5, 0, Color::black(), kNoFade)),
        MakeKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), ShadowSettings::DefaultValues(),
                rounded),
        MakeKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), ShadowSettings::DefaultValues(), five),
        Key(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), ShadowSettings::DefaultValues(),
            VerticesSettings::Custom(5, 32), RectangleCorners(), kSize),
        Key(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), ShadowSettings::DefaultValues(),
            VerticesSettings::DefaultValues(), RectangleCorners(), {200, 101}),
    };
    for (const Key& other : others) EXPECT_FALSE(Key::EqualityComparer::IsEquals(base, other));

    // The key owns its corners: changing the caller's list afterwards does not change it.
    std::vector<ShapeGenerator::Corner> corners = RectangleCorners();
    const Key copied = MakeKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(),
                               ShadowSettings::DefaultValues(), corners);
    // A key that followed this change would no longer agree with the hash computed when it was
    // made, and a cache could not find its entry again.
    corners[0].value = 9;
    EXPECT_EQ(copied.corners()[0].value, 0.0f);
    EXPECT_EQ(copied.cornersLength(), 4u);
}

}  // namespace
}  // namespace QModules::ProceduralPolygons
