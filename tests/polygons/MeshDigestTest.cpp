// The meshes of a table of looks, held to digests of their exact bytes: a
// faster mesh build must give the very same vertices and indices. The
// digests were taken from the straightforward one-vertex-at-a-time build; a
// change that is meant to move vertices updates them on purpose.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "polygons/MeshGenerator.h"
#include "tests/polygons/PolygonFixtures.h"

namespace QModules::ProceduralPolygons {
namespace {

using Engine::Color;
using Engine::Vector2;
using testing::CornerAt;
using testing::RectangleCorners;
using Corner = ShapeGenerator::Corner;

// FNV-1a over the bytes of both lists.
std::uint64_t Digest(const CustomVertexHelper& mesh) {
    std::uint64_t hash = 14695981039346656037ULL;
    const auto add = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
    };
    add(mesh.vertices().data(), mesh.vertices().size() * sizeof(Engine::UI::UIVertex));
    add(mesh.indices().data(), mesh.indices().size() * sizeof(std::int32_t));
    return hash;
}

struct Look {
    BodySettings body = BodySettings::DefaultValues();
    StrokeSettings stroke = StrokeSettings::DefaultValues();
    ShadowSettings shadow = ShadowSettings::WithoutShadow();
    VerticesSettings vertices = VerticesSettings::DefaultValues();
    std::vector<Corner> corners = RectangleCorners(20);
    Vector2 size{200, 100};
};

std::vector<Corner> Tinted(std::vector<Corner> corners) {
    const Color tints[] = {Color::red(), {0.2f, 0.7f, 0.9f, 0.6f}, Color::blue(), Color::white()};
    for (std::size_t k = 0; k < corners.size(); ++k) corners[k].color = tints[k % 4];
    return corners;
}

// Each look is the default one changed by `edit`.
const struct {
    const char* name;
    void (*edit)(Look& look);
    std::size_t vertices;
    std::size_t indices;
    std::uint64_t digest;
} kCases[] = {
    {"rounded rectangle with a soft shadow",
     [](Look& look) {
         look.shadow =
             ShadowSettings::Custom(5, 5, 315, {0, 0, 0, 0.5f}, LineWidth::Custom(1, OutlinePosition::Outside));
     },
     120, 588, 0x24f4366b1132d1c5},
    {"sharp body only",
     [](Look& look) {
         look.stroke = StrokeSettings::WithoutStroke();
         look.corners = RectangleCorners();
     },
     8, 30, 0x75eaccd9e937bb07},
    {"stroke only, fading on both sides",
     [](Look& look) {
         look.body = BodySettings::WithoutBody();
         look.stroke = StrokeSettings::Custom(LineWidth::Custom(4, OutlinePosition::Inside), {0.3f, 0.6f, 0.1f, 1},
                                              LineWidth::Custom(1.5f, OutlinePosition::Center),
                                              StrokeTilingSettings::DefaultValues());
     },
     80, 360, 0xa4732a7026bf93e1},
    {"hairline",
     [](Look& look) {
         look.body = BodySettings::WithoutBody();
         look.stroke = StrokeSettings::Custom(LineWidth::Custom(0, OutlinePosition::Center), Color::black(),
                                              LineWidth::Custom(1, OutlinePosition::Center),
                                              StrokeTilingSettings::DefaultValues());
     },
     60, 240, 0x067b8300a1a70612},
    {"tiled stroke, turned",
     [](Look& look) {
         look.stroke.tilingSettings(StrokeTilingSettings::Custom({2, 0.5f}, {0.25f, 0.1f}, true));
     },
     84, 435, 0xe3ebee2a4f7cca03},
    {"tiled stroke on a body fading outside",
     [](Look& look) {
         look.body = BodySettings::Custom({1, 0.5f, 0.25f, 0.9f}, LineWidth::Custom(2, OutlinePosition::Outside));
         look.stroke.tilingSettings(StrokeTilingSettings::Custom({1, 1}, {0, 0}, false));
     },
     84, 435, 0x682f37c132792ccb},
    {"tinted corners, body fading alone",
     [](Look& look) {
         look.body = BodySettings::Custom({1, 1, 1, 0.5f}, LineWidth::Custom(1, OutlinePosition::Inside));
         look.stroke = StrokeSettings::WithoutStroke();
         look.corners = Tinted(RectangleCorners(15));
     },
     40, 174, 0x1a85170c37b16a77},
    {"tinted corners under a stroke and a shadow",
     [](Look& look) {
         look.corners = Tinted(RectangleCorners(0.7f, true));
         look.shadow =
             ShadowSettings::Custom(3, 8, 120, {0.1f, 0, 0.2f, 0.8f}, LineWidth::Custom(2, OutlinePosition::Inside));
     },
     144, 708, 0x1158470085884915},
    {"full rounding: arcs meet at the midpoints",
     [](Look& look) {
         look.corners = RectangleCorners(1, true);
         look.size = {80, 80};
     },
     96, 498, 0xf99bc6c5f2025db5},
    {"many vertices per arc",
     [](Look& look) {
         look.vertices = VerticesSettings::Custom(0.5f, 40);
         look.corners = RectangleCorners(45);
         look.shadow =
             ShadowSettings::Custom(2, 4, 270, {0, 0, 0, 0.3f}, LineWidth::Custom(3, OutlinePosition::Center));
     },
     984, 4908, 0x86da91dd7ff3ff95},
    {"rounded triangle",
     [](Look& look) {
         look.corners = {CornerAt({-60, -40}, 12), CornerAt({0, 50}, 6), CornerAt({70, -40}, 30)};
     },
     60, 309, 0xa12959c438010f56},
    {"irregular hexagon, mixed corners",
     [](Look& look) {
         look.corners = Tinted({CornerAt({-50, -20}, 0.5f, true), CornerAt({-45, 25}), CornerAt({-5, 48}, 9),
                                CornerAt({40, 30}, 1, true), CornerAt({52, -10}, 3), CornerAt({10, -45})});
     },
     84, 435, 0xb2479eac45909f06},
    {"a corner repeated: a zero-length edge",
     [](Look& look) {
         look.corners = {CornerAt({-40, -40}, 5), CornerAt({-40, 40}, 5), CornerAt({-40, 40}, 5),
                         CornerAt({40, 40}, 5), CornerAt({40, -40}, 5)};
     },
     68, 351, 0x7b12c46dd7a914e0},
    {"tiny rectangle",
     [](Look& look) {
         look.size = {0.75f, 0.5f};
         look.corners = RectangleCorners(1, true);
     },
     64, 330, 0xeac845e14eff5a0f},
};

TEST(MeshDigest, EveryLookKeepsItsExactMesh) {
    CustomVertexHelper mesh;
    std::vector<ShapeGenerator::Vertex> shape;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Look look;
        c.edit(look);
        const MeshGenerator::Key key(look.body, look.stroke, look.shadow, look.vertices, look.corners, look.size);
        // One list for every look, as the cache reuses one: items left over
        // from a bigger mesh would show.
        MeshGenerator::FillMesh(key, mesh, shape);
        EXPECT_EQ(mesh.vertices().size(), c.vertices);
        EXPECT_EQ(mesh.indices().size(), c.indices);
        EXPECT_EQ(Digest(mesh), c.digest) << "0x" << std::hex << Digest(mesh);
    }
}

}  // namespace
}  // namespace QModules::ProceduralPolygons
