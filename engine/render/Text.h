#pragma once
// Text rasterization: UTF-8 strings drawn with DejaVu Sans into images of
// the TextureRegistry, for interface labels and world text.
//
// Images are white with the glyph coverage in alpha (straight alpha), so a
// caller tints them through the vertex colour. Results are cached by
// (text, style). Cache contract: an image returned by RasterizeText stays
// registered at least until the end of the frame after the last call that
// returned it; a caller that draws a text every frame calls RasterizeText
// every frame (a hash lookup when nothing changed) and never keeps a
// TextureId across frames without doing so. Older entries are released once
// the cache holds more than kCacheCapacity images.
//
// Works without a window (SDL_ttf needs no video). The fonts are read from
// Debian's fonts-dejavu-core location; a missing font file raises
// std::runtime_error naming the path and the package. Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace Engine::Render {

enum class TextAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2 };

struct TextStyle {
    // Font size in pixels (the em height; a line is about 1.17 times that).
    int pixelSize = 32;
    bool bold = false;
    // Alignment of the lines of a multi-line text within the image.
    TextAlignment alignment = TextAlignment::Left;
    // Lines longer than this many pixels wrap at word boundaries; 0: only
    // at '\n'.
    int wrapWidth = 0;

    bool operator==(const TextStyle&) const = default;
};

struct TextImage {
    // kWhiteTexture with size zero for an empty text.
    TextureId texture = kWhiteTexture;
    Vector2 size;  // pixels
};

inline constexpr int kTextCacheCapacity = 512;

[[nodiscard]] TextImage RasterizeText(const TextStyle& style, std::string_view utf8);
// The pixel size RasterizeText gives (it rasterizes through the cache).
[[nodiscard]] Vector2 MeasureText(const TextStyle& style, std::string_view utf8);

}  // namespace Engine::Render
