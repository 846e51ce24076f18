/*
 * Draws the text as one quad: it picks a raster size from the view's scale, gets the image from
 * the text cache, scales it back to world units and projects the corners like a sprite's.
 */
#include "engine/render/TextRenderer.h"

#include "engine/render/LocalToWorld.h"

namespace Engine::Render {
namespace {
// Rasterization sizes are bounded: tiny texts still get a readable raster,
// huge ones do not allocate screen-sized images.
constexpr int kMinimumPixelSize = 4;
constexpr int kMaximumPixelSize = 256;
}  // namespace

void TextRenderer::Emit(DrawList& list, const CameraView& view) {
    if (m_text.empty() || m_fontSize <= 0.0f || m_color.a <= 0.0f) return;
    // A font size of 0.5 at 64 pixels per unit gives 32 pixels.
    const int pixelSize = Mathf::Clamp(Mathf::RoundToInt(m_fontSize * view.pixelsPerUnit()), kMinimumPixelSize, kMaximumPixelSize);
    const TextImage image = RasterizeText({pixelSize, m_bold, m_alignment, 0}, m_text);
    // A failed rasterization has size zero.
    if (image.size.x <= 0.0f) return;
    // Dividing by the clamped size keeps the world size right when the raster is coarser or finer
    // than the screen.
    const Vector2 size = image.size * (m_fontSize / static_cast<float>(pixelSize));
    const float anchor = m_alignment == TextAlignment::Left ? 0.0f : (m_alignment == TextAlignment::Center ? 0.5f : 1.0f);
    const float left = -anchor * size.x;
    const float bottom = -0.5f * size.y;
    const Vector3 local[4] = {{left, bottom + size.y, 0}, {left + size.x, bottom + size.y, 0}, {left + size.x, bottom, 0}, {left, bottom, 0}};
    std::array<Vector2, 4> corners;
    const LocalToWorld toWorld(transform());
    for (int i = 0; i < 4; ++i) corners[i] = view.WorldToDrawList(toWorld.Apply(local[i]));
    list.AddQuad(image.texture, corners, {0.0f, 0.0f, 1.0f, 1.0f}, Color32::From(m_color));
}

}  // namespace Engine::Render
