/*
 * Looks the image up in the registry and divides the pixel rectangle by the image's size, so the
 * image must be registered first.
 */
#include "engine/render/Sprite.h"

#include <stdexcept>
#include <string>

#include "engine/render/TextureRegistry.h"

namespace Engine::Render {

std::shared_ptr<const Sprite> Sprite::Create(TextureId texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    const Image* image = TextureRegistry::Instance().Find(texture);
    if (image == nullptr) throw std::invalid_argument("no texture " + std::to_string(texture));
    // The negated comparison also rejects NaN.
    if (!(pixelsPerUnit > 0.0f)) throw std::invalid_argument("pixelsPerUnit must be greater than 0");
    const auto width = static_cast<float>(image->width);
    const auto height = static_cast<float>(image->height);
    if (rect.width <= 0.0f || rect.height <= 0.0f) rect = {0.0f, 0.0f, width, height};
    // A rect of {32, 0, 32, 64} in a 128 by 64 image gives {0.25, 0, 0.25, 1}.
    const Rect uv{rect.x / width, rect.y / height, rect.width / width, rect.height / height};
    return std::make_shared<const Sprite>(Sprite{texture, rect, pivot, pixelsPerUnit, uv});
}

}  // namespace Engine::Render
