#pragma once
// PNG files of registry images (screenshots, test output), through libpng.

#include <string>

#include "engine/render/TextureRegistry.h"

namespace Engine::Render {

// Writes the straight-alpha RGBA image; false (with the reason logged) when
// the file cannot be written.
[[nodiscard]] bool WritePng(const Image& image, const std::string& path);

}  // namespace Engine::Render
