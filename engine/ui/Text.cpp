/*
 * Turns a string into a rasterized image and one quad that shows it. Setters only mark what is
 * stale; OnPopulateMesh then builds the style, rasterizes and places the quad, keeping the image,
 * style and scale it used. LateUpdate compares the canvas scale with that kept scale and repeats
 * the same request. Sizes are in pixels towards the rasterizer and are divided by the scale to get
 * back to rectangle units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace Engine::UI {
namespace {

Render::TextAlignment LineAlignment(TextAnchor anchor) {
    // The remainder by 3 is the column: MiddleRight is 5, which gives 2, right.
    switch (static_cast<int>(anchor) % 3) {
        case 1: return Render::TextAlignment::Center;
        case 2: return Render::TextAlignment::Right;
        default: return Render::TextAlignment::Left;
    }
}

}  // namespace

void Text::text(std::string value) {
    if (value == m_text) return;
    m_text = std::move(value);
    SetTextDirty();
}

void Text::fontSize(int value) {
    value = value < 1 ? 1 : value;
    if (value == m_fontSize) return;
    m_fontSize = value;
    SetTextDirty();
}

void Text::bold(bool value) {
    if (value == m_bold) return;
    m_bold = value;
    SetTextDirty();
}

void Text::alignment(TextAnchor value) {
    if (value == m_alignment) return;
    m_alignment = value;
    // Alignment moves the text inside its rectangle but does not alter the preferred sizes, so
    // layout is left alone.
    SetVerticesDirty();
}

void Text::wrap(bool value) {
    if (value == m_wrap) return;
    m_wrap = value;
    SetTextDirty();
}

void Text::SetTextDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
}

float Text::PixelScale() const {
    const Canvas* owner = canvas();
    return owner ? owner->scaleFactor() : 1.0f;
}

Render::TextStyle Text::StyleFor(float scale, bool wrapToRect) const {
    Render::TextStyle style;
    // Font size 14 at scale 1.5 becomes 21 pixels. The floor of 1 keeps a tiny canvas scale from
    // rounding the size to 0.
    style.pixelSize = std::max(1, Mathf::RoundToInt(static_cast<float>(m_fontSize) * scale));
    style.bold = m_bold;
    style.alignment = LineAlignment(m_alignment);
    // A width under one pixel would read as "no wrapping".
    if (wrapToRect) style.wrapWidth = std::max(1, Mathf::FloorToInt(rectTransform().rect().width * scale));
    return style;
}

float Text::preferredWidth() const {
    if (m_text.empty()) return 0.0f;
    const float scale = PixelScale();
    // Measured at the real pixel size and divided back, so the preferred size matches the image
    // that will be drawn. Wrapping is off, so the width does not depend on the current rectangle.
    return Render::MeasureText(StyleFor(scale, false), m_text).x / scale;
}

float Text::preferredHeight() const {
    if (m_text.empty()) return 0.0f;
    const float scale = PixelScale();
    return Render::MeasureText(StyleFor(scale, m_wrap), m_text).y / scale;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    const Render::TextureId previous = m_image.texture;
    // Reset first, so that text which has become empty drops its old image and leaves by the size
    // check below without a quad.
    m_image = {};
    if (!m_text.empty()) {
        m_rasterScale = PixelScale();
        m_style = StyleFor(m_rasterScale, m_wrap);
        m_image = Render::RasterizeText(m_style, m_text);
    }
    if (m_image.texture != previous) SetMaterialDirty();
    if (m_image.size.x <= 0.0f || m_image.size.y <= 0.0f) return;

    const Rect r = rectTransform().rect();
    const Vector2 size = m_image.size / m_rasterScale;
    const float x = r.xMin() + (r.width - size.x) * HorizontalAlignment(m_alignment);
    // Y points up while the alignment counts from the top. With yMax 50, height 100, text height
    // 20 and middle 0.5, y is 50 - 20 - 40 = -10, so the text spans -10 to 10.
    const float y = r.yMax() - size.y - (r.height - size.y) * VerticalAlignmentFromTop(m_alignment);
    const Color32 tint = Color32::From(color());
    vh.AddUIVertexQuad({{
        {Vector3{x, y}, tint, {0.0f, 0.0f}},
        {Vector3{x, y + size.y}, tint, {0.0f, 1.0f}},
        {Vector3{x + size.x, y + size.y}, tint, {1.0f, 1.0f}},
        {Vector3{x + size.x, y}, tint, {1.0f, 0.0f}},
    }});
}

void Text::LateUpdate() {
    if (m_image.texture == Render::kWhiteTexture) return;  // nothing rasterized
    // The kept image has the wrong pixel size for the new scale; the next fill rasterizes it
    // again, so the old style is not requested here.
    if (PixelScale() != m_rasterScale) {
        SetVerticesDirty();
        return;
    }
    // The rasterizer's cache keeps what is asked for every frame.
    const Render::TextImage image = Render::RasterizeText(m_style, m_text);
    // Only the texture has been replaced, for the same style and text, so the quad stays as it is
    // and just the material is marked.
    if (image.texture != m_image.texture) {
        m_image = image;
        SetMaterialDirty();
    }
}

}  // namespace Engine::UI
