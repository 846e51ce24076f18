#pragma once
// SpriteFactory: procedural sprites for a game without art files. Each shape
// is white with antialiased edges (coverage in alpha), so renderers tint it;
// sizes are world units at scale 1, rasterized at `pixelsPerUnit`. Results
// are cached by their parameters for the life of the process, so asking
// twice returns the same sprite and image. Main thread only.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Engine::Render {

class SpriteFactory {
public:
    static constexpr int kDefaultPixelsPerUnit = 64;

    [[nodiscard]] static std::shared_ptr<const Sprite> Circle(float diameter = 1.0f, int pixelsPerUnit = kDefaultPixelsPerUnit);
    // A ring whose band is `thickness` wide, inside the diameter.
    [[nodiscard]] static std::shared_ptr<const Sprite> Ring(float diameter, float thickness,
                                                            int pixelsPerUnit = kDefaultPixelsPerUnit);
    [[nodiscard]] static std::shared_ptr<const Sprite> RoundedBox(Vector2 size, float cornerRadius,
                                                                  int pixelsPerUnit = kDefaultPixelsPerUnit);
    // An isosceles triangle pointing up (+y), `size` wide and tall.
    [[nodiscard]] static std::shared_ptr<const Sprite> Triangle(float size = 1.0f, int pixelsPerUnit = kDefaultPixelsPerUnit);
    // A round glow, opaque at the centre and fading smoothly to nothing at
    // the rim.
    [[nodiscard]] static std::shared_ptr<const Sprite> Glow(float diameter = 1.0f, int pixelsPerUnit = kDefaultPixelsPerUnit);
};

}  // namespace Engine::Render
