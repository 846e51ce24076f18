#include "engine/render/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

#include "engine/render/TextureRegistry.h"

namespace Engine::Render {
namespace {

// Part of the key: a circle and a glow of the same diameter have equal numbers and differ only
// here.
enum class Shape { Circle, Ring, RoundedBox, Triangle, Glow };
using CacheKey = std::tuple<Shape, float, float, float, int>;

// Entries are never removed, so the cache keeps a reference to each sprite it has handed out.
std::map<CacheKey, std::shared_ptr<const Sprite>>& Cache() {
    static std::map<CacheKey, std::shared_ptr<const Sprite>> cache;
    return cache;
}

// Rounds up, so a sprite can be slightly larger than asked: 0.51 units at 64 pixels per unit is
// 32.64, hence 33 pixels or about 0.516 units. The negated comparison rejects NaN as well as 0 and
// negative sizes.
int PixelsFor(float units, int pixelsPerUnit) {
    if (!(units > 0.0f) || pixelsPerUnit <= 0) throw std::invalid_argument("sprite sizes must be greater than 0");
    return std::max(1, Mathf::CeilToInt(units * static_cast<float>(pixelsPerUnit)));
}

// Rasterizes white pixels whose alpha `coverage` gives for each pixel centre
// (pixels, origin top left, y down).
template <class Coverage>
std::shared_ptr<const Sprite> Rasterize(const CacheKey& key, int width, int height, int pixelsPerUnit,
                                        Coverage&& coverage) {
    auto& cache = Cache();
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255), 1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float alpha = Mathf::Clamp01(coverage(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
            image.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = Color32::Channel(alpha);
        }
    }
    const TextureId texture = TextureRegistry::Instance().Create(std::move(image));
    auto sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, static_cast<float>(pixelsPerUnit));
    cache.emplace(key, sprite);
    return sprite;
}

// Coverage of a pixel from the signed distance (pixels, negative inside) of
// its centre to the shape's edge: a one-pixel ramp across the edge.
float EdgeCoverage(float signedDistance) { return 0.5f - signedDistance; }

}  // namespace

std::shared_ptr<const Sprite> SpriteFactory::Circle(float diameter, int pixelsPerUnit) {
    const int size = PixelsFor(diameter, pixelsPerUnit);
    const float radius = static_cast<float>(size) * 0.5f;
    return Rasterize({Shape::Circle, diameter, 0.0f, 0.0f, pixelsPerUnit}, size, size, pixelsPerUnit, [radius](Vector2 p) {
        return EdgeCoverage(Vector2::Distance(p, {radius, radius}) - radius);
    });
}

std::shared_ptr<const Sprite> SpriteFactory::Ring(float diameter, float thickness, int pixelsPerUnit) {
    const int size = PixelsFor(diameter, pixelsPerUnit);
    const float radius = static_cast<float>(size) * 0.5f;
    const float band = std::min(static_cast<float>(PixelsFor(thickness, pixelsPerUnit)), radius);
    return Rasterize({Shape::Ring, diameter, thickness, 0.0f, pixelsPerUnit}, size, size, pixelsPerUnit,
                     [radius, band](Vector2 p) {
                         const float fromMiddle = Vector2::Distance(p, {radius, radius}) - (radius - band * 0.5f);
                         return EdgeCoverage(std::fabs(fromMiddle) - band * 0.5f);
                     });
}

std::shared_ptr<const Sprite> SpriteFactory::RoundedBox(Vector2 size, float cornerRadius, int pixelsPerUnit) {
    const int width = PixelsFor(size.x, pixelsPerUnit);
    const int height = PixelsFor(size.y, pixelsPerUnit);
    const Vector2 half{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    const float radius = std::clamp(cornerRadius * static_cast<float>(pixelsPerUnit), 0.0f, std::min(half.x, half.y));
    return Rasterize({Shape::RoundedBox, size.x, size.y, cornerRadius, pixelsPerUnit}, width, height, pixelsPerUnit,
                     [half, radius](Vector2 p) {
                         const Vector2 q{std::fabs(p.x - half.x) - (half.x - radius),
                                         std::fabs(p.y - half.y) - (half.y - radius)};
                         const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                         return EdgeCoverage(outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius);
                     });
}

std::shared_ptr<const Sprite> SpriteFactory::Triangle(float size, int pixelsPerUnit) {
    const int pixels = PixelsFor(size, pixelsPerUnit);
    const auto side = static_cast<float>(pixels);
    // Apex at the top centre, base along the bottom; each edge as a line
    // with its outward unit normal.
    const Vector2 apex{side * 0.5f, 0.0f};
    // Perpendicular to the edge from the apex to the bottom left corner. Since y points down, the
    // negative y makes it point up and outward.
    const Vector2 leftNormal = Vector2{-side, -side * 0.5f}.normalized();
    const Vector2 rightNormal = Vector2{side, -side * 0.5f}.normalized();
    return Rasterize({Shape::Triangle, size, 0.0f, 0.0f, pixelsPerUnit}, pixels, pixels, pixelsPerUnit,
                     [=](Vector2 p) {
                         const float left = Vector2::Dot(p - apex, leftNormal);
                         const float right = Vector2::Dot(p - apex, rightNormal);
                         const float base = p.y - side;
                         // The largest of the three distances decides, as a point is inside only
                         // when it is behind all three edges.
                         return EdgeCoverage(std::max({left, right, base}));
                     });
}

std::shared_ptr<const Sprite> SpriteFactory::Glow(float diameter, int pixelsPerUnit) {
    const int size = PixelsFor(diameter, pixelsPerUnit);
    const float radius = static_cast<float>(size) * 0.5f;
    return Rasterize({Shape::Glow, diameter, 0.0f, 0.0f, pixelsPerUnit}, size, size, pixelsPerUnit, [radius](Vector2 p) {
        const float t = 1.0f - Mathf::Clamp01(Vector2::Distance(p, {radius, radius}) / radius);
        return t * t;
    });
}

}  // namespace Engine::Render
