#pragma once
// TextureRegistry: the process's images, kept on the CPU side and uploaded
// by the backend when first drawn or when changed (their version grows).
// Main thread only. Pixels are straight-alpha RGBA, 8 bits per channel, rows
// top to bottom. Id 0 is the 1 x 1 white texture and cannot be released.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

namespace Engine::Render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 1;
};

class TextureRegistry {
public:
    static TextureRegistry& Instance();

    [[nodiscard]] TextureId Create(Image image);
    // Replaces the pixels (any size); the backend re-uploads.
    void Update(TextureId id, Image image);
    void Release(TextureId id);
    [[nodiscard]] const Image* Find(TextureId id) const;

private:
    TextureRegistry();

    std::unordered_map<TextureId, Image> m_images;
    TextureId m_nextId = 1;
};

}  // namespace Engine::Render
