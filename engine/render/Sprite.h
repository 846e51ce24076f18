#pragma once
// Sprite: a rectangle of a registered image, placed in the world by its
// pivot and scaled by pixels per unit. Sprites are shared, immutable values
// (std::shared_ptr<const Sprite>); nullptr is "no sprite".

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace Engine::Render {

struct Sprite {
    TextureId texture = kWhiteTexture;
    // The rectangle in the image, pixels, origin top left.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // 0..1 within the rectangle, origin bottom left; (0.5, 0.5) is the centre.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // `rect` in texture coordinates, fixed when the sprite is made: a sprite
    // outlives no change of its image's size.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};

    // Size in world units at scale 1.
    [[nodiscard]] Vector2 size() const { return rect.size() / pixelsPerUnit; }

    // A sprite over `rect` of the registered image `texture` (the whole image
    // when rect is empty). std::invalid_argument for an unknown texture or a
    // pixels-per-unit of 0 or less.
    [[nodiscard]] static std::shared_ptr<const Sprite> Create(TextureId texture, Rect rect = {},
                                                              Vector2 pivot = {0.5f, 0.5f},
                                                              float pixelsPerUnit = 100.0f);
};

}  // namespace Engine::Render
