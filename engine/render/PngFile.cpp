/*
 * Rejects images without usable dimensions or enough bytes, then hands the pixels to libpng's
 * simplified writer and logs either kind of failure.
 */
#include "engine/render/PngFile.h"

#include <png.h>

#include "engine/core/Log.h"

namespace Engine::Render {

bool WritePng(const Image& image, const std::string& path) {
    // The cast widens the product before it is multiplied, so large dimensions do not overflow
    // int; 2 x 2 needs 16 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Error(fmt::format("screenshot: no pixels to write to {}", path));
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), image.width * 4, nullptr) == 0) {
        Log::Error(fmt::format("screenshot: cannot write {}: {}", path, png.message));
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace Engine::Render
