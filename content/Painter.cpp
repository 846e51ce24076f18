/*
 * Rasterises shapes on the CPU into a square buffer of premultiplied colours. The shape methods
 * only supply an inside test, and Fill does the sampling and blending, so the order of calls is
 * the order of the layers. ToSprite converts the buffer to straight-alpha bytes and leaves it
 * unchanged, so painting can go on afterwards.
 */
#include "content/Painter.h"

#include <cstdint>
#include <utility>

#include "engine/render/TextureRegistry.h"

namespace Content {

using Engine::Color;
using Engine::Vector2;

// The cast comes first so that the product is computed in size_t, not int.
Painter::Painter(int pixels) : m_pixels(pixels), m_colors(static_cast<size_t>(pixels) * pixels, Color::clear()) {}

void Painter::Fill(const std::function<bool(Vector2)>& inside, Color color) {
    constexpr int kSamples = 3;
    const float step = 2.0f / static_cast<float>(m_pixels);
    for (int y = 0; y < m_pixels; ++y) {
        for (int x = 0; x < m_pixels; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at 1/6, 1/2 and 5/6 of the pixel. With 4 pixels the step is 0.5,
                    // so the first sample has x = -0.917. Row 0 is the top of the picture, hence y
                    // counts down from 1.
                    const Vector2 point{-1.0f + (static_cast<float>(x) + (sx + 0.5f) / kSamples) * step,
                                        1.0f - (static_cast<float>(y) + (sy + 0.5f) / kSamples) * step};
                    covered += inside(point) ? 1 : 0;
                }
            }
            if (covered == 0) continue;
            // Coverage scales the opacity: an opaque colour that holds 3 of the 9 samples is
            // blended with alpha 0.33.
            const float alpha = color.a * static_cast<float>(covered) / (kSamples * kSamples);
            Color& pixel = m_colors[static_cast<size_t>(y) * m_pixels + x];
            pixel = {color.r * alpha + pixel.r * (1.0f - alpha), color.g * alpha + pixel.g * (1.0f - alpha),
                     color.b * alpha + pixel.b * (1.0f - alpha), alpha + pixel.a * (1.0f - alpha)};
        }
    }
}

void Painter::Disc(Vector2 centre, float radius, Color color) {
    Fill([=](Vector2 p) { return (p - centre).sqrMagnitude() <= radius * radius; }, color);
}

void Painter::Ellipse(Vector2 centre, Vector2 radii, Color color) {
    Fill(
        [=](Vector2 p) {
            const float dx = (p.x - centre.x) / radii.x;
            const float dy = (p.y - centre.y) / radii.y;
            return dx * dx + dy * dy <= 1.0f;
        },
        color);
}

// The radius is the outer edge and the width grows inwards, so a width above the radius gives a
// full disc.
void Painter::Ring(Vector2 centre, float radius, float width, Color color) {
    Fill(
        [=](Vector2 p) {
            const float distance = (p - centre).magnitude();
            return distance <= radius && distance >= radius - width;
        },
        color);
}

void Painter::Box(Vector2 min, Vector2 max, Color color) {
    Fill([=](Vector2 p) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }, color);
}

void Painter::Polygon(std::vector<Vector2> corners, Color color) {
    Fill(
        [corners = std::move(corners)](Vector2 p) {
            bool inside = false;
            for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                const Vector2 a = corners[i];
                const Vector2 b = corners[j];
                // Counts the edges crossed by a ray going right from the point. The first test is
                // false for a horizontal edge, which also keeps the division from meeting a zero
                // height. Without corners the loop never runs and nothing is inside.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                    inside = !inside;
                }
            }
            return inside;
        },
        color);
}

std::shared_ptr<const Engine::Render::Sprite> Painter::ToSprite(float pixelsPerUnit) const {
    Engine::Render::Image image{m_pixels, m_pixels, std::vector<std::uint8_t>(m_colors.size() * 4), 1};
    for (size_t i = 0; i < m_colors.size(); ++i) {
        const Color c = m_colors[i];
        // Undoes the premultiplication: a half-covered white pixel is stored as 0.5 in all four
        // channels and becomes white with alpha 0.5. Fully clear pixels skip the division by zero.
        const Color straight = c.a > 0.0f ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : Color::clear();
        const Engine::Color32 bytes = Engine::Color32::From(straight);
        image.rgba[i * 4 + 0] = bytes.r;
        image.rgba[i * 4 + 1] = bytes.g;
        image.rgba[i * 4 + 2] = bytes.b;
        image.rgba[i * 4 + 3] = bytes.a;
    }
    const Engine::Render::TextureId texture = Engine::Render::TextureRegistry::Instance().Create(std::move(image));
    return Engine::Render::Sprite::Create(texture, {}, {0.5f, 0.5f}, pixelsPerUnit);
}

}  // namespace Content
