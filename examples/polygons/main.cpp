// Three rounded polygons -- a card with a stroke and a shadow, a pill and a
// triangle with coloured corners -- built as meshes and drawn into a PNG:
//
//     polygons out.png
//
// The meshes come from MeshGenerator::FillMesh; the little rasteriser below
// stands in for whatever renderer a game has.

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "polygons/MeshGenerator.h"

namespace Example {

using namespace QModules::ProceduralPolygons;
using Engine::Color;
using Engine::Vector2;

constexpr int kWidth = 520;
constexpr int kHeight = 240;

// Straight-alpha RGBA, y down, on an opaque background.
class Canvas {
public:
    Canvas() : m_pixels(static_cast<std::size_t>(kWidth) * kHeight * 4) {
        for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
            m_pixels[i] = 236;
            m_pixels[i + 1] = 239;
            m_pixels[i + 2] = 244;
            m_pixels[i + 3] = 255;
        }
    }

    // Every triangle of `mesh`, its local origin placed at `centre` (y up in
    // the mesh, down in the picture), with the colours blended over the canvas.
    void Draw(const CustomVertexHelper& mesh, Vector2 centre) {
        const auto& vertices = mesh.vertices();
        const auto& indices = mesh.indices();
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            std::array<const Engine::UI::UIVertex*, 3> corner{};
            for (std::size_t k = 0; k < 3; ++k) corner[k] = &vertices[static_cast<std::size_t>(indices[t + k])];
            Triangle(corner, centre);
        }
    }

    [[nodiscard]] bool Write(const char* path) const {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kWidth;
        image.height = kHeight;
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, path, 0, m_pixels.data(), 0, nullptr) != 0;
    }

private:
    void Triangle(const std::array<const Engine::UI::UIVertex*, 3>& v, Vector2 centre) {
        std::array<Vector2, 3> p{};
        for (std::size_t k = 0; k < 3; ++k) p[k] = {centre.x + v[k]->position.x, centre.y - v[k]->position.y};
        const float area = Edge(p[0], p[1], p[2]);
        if (std::fabs(area) < 1e-6f) return;
        const int left = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        const int right = std::min(kWidth - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        const int top = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        const int bottom = std::min(kHeight - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const Vector2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float w0 = Edge(p[1], p[2], at) / area;
                const float w1 = Edge(p[2], p[0], at) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                Blend(x, y, {w0, w1, w2}, v);
            }
        }
    }

    void Blend(int x, int y, std::array<float, 3> weight, const std::array<const Engine::UI::UIVertex*, 3>& v) {
        std::array<float, 4> colour{};
        for (std::size_t k = 0; k < 3; ++k) {
            const Engine::Color32 c = v[k]->color;
            colour[0] += weight[k] * c.r;
            colour[1] += weight[k] * c.g;
            colour[2] += weight[k] * c.b;
            colour[3] += weight[k] * c.a;
        }
        const float alpha = colour[3] / 255.0f;
        std::uint8_t* pixel = &m_pixels[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        for (std::size_t c = 0; c < 3; ++c) {
            const float mixed = colour[c] * alpha + static_cast<float>(pixel[c]) * (1.0f - alpha);
            pixel[c] = static_cast<std::uint8_t>(std::clamp(mixed + 0.5f, 0.0f, 255.0f));
        }
    }

    [[nodiscard]] static float Edge(Vector2 a, Vector2 b, Vector2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    }

    std::vector<std::uint8_t> m_pixels;
};

// Corners clockwise (y up), each at an anchor of the rectangle.
std::vector<ShapeGenerator::Corner> Corners(std::initializer_list<Vector2> anchors, float rounding,
                                            std::initializer_list<Color> colours = {}) {
    std::vector<ShapeGenerator::Corner> corners;
    auto colour = colours.begin();
    for (const Vector2 anchor : anchors) {
        const Color c = colour != colours.end() ? *colour++ : Color::white();
        corners.push_back(ShapeGenerator::Corner::Create({0, 0}, anchor, rounding, false, c));
    }
    return corners;
}

CustomVertexHelper Mesh(const MeshGenerator::Key& key) {
    CustomVertexHelper mesh;
    std::vector<ShapeGenerator::Vertex> outline;
    MeshGenerator::FillMesh(key, mesh, outline);
    return mesh;
}

}  // namespace Example

int main(int argc, char** argv) {
    using namespace Example;
    if (argc != 2) {
        std::fprintf(stderr, "usage: polygons OUT.png\n");
        return 2;
    }
    const auto rectangle = {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
    const VerticesSettings fine = VerticesSettings::Custom(3.0f, 24);

    const MeshGenerator::Key card(
        BodySettings::Colored({0.25f, 0.55f, 0.95f, 1}),
        StrokeSettings::Colored({0.1f, 0.2f, 0.4f, 1}, 4, OutlinePosition::Inside),
        ShadowSettings::Custom(6, 6, 315, {0, 0, 0, 0.35f}, LineWidth::Custom(6, OutlinePosition::Outside)), fine,
        Corners(rectangle, 24), {160, 120});
    const MeshGenerator::Key pill(BodySettings::Colored({0.95f, 0.6f, 0.2f, 1}), StrokeSettings::WithoutStroke(),
                                  ShadowSettings::WithoutShadow(), fine, Corners(rectangle, 40), {120, 80});
    const MeshGenerator::Key triangle(
        BodySettings::Colored(Color::white()), StrokeSettings::WithoutStroke(), ShadowSettings::WithoutShadow(), fine,
        Corners({Vector2{0, 0}, Vector2{0.5f, 1}, Vector2{1, 0}}, 12, {Color::red(), Color::green(), Color::blue()}),
        {110, 100});

    Canvas canvas;
    canvas.Draw(Mesh(card), {110, 120});
    canvas.Draw(Mesh(pill), {290, 120});
    canvas.Draw(Mesh(triangle), {440, 120});
    if (!canvas.Write(argv[1])) {
        std::fprintf(stderr, "polygons: could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("polygons: wrote %s\n", argv[1]);
    return 0;
}
