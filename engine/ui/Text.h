#pragma once
// Text: a label of UTF-8 text in a rectangle.
//
// The text is rasterized (Render::RasterizeText) at fontSize units times
// the canvas's scale factor, so it is sharp in pixels, and drawn as one
// quad placed in the rectangle by alignment, tinted with color(). With wrap
// the lines break at words to fit the rectangle's width; without, they only
// break at '\n' and may overflow. The rasterized image is kept alive while
// the label is active (it asks the rasterizer's cache every frame).
//
// For layout it prefers the size of the unwrapped text in width and of the
// text wrapped at its rectangle's width in height.

#include <string>

#include "engine/render/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::UI {

class Text : public Graphic, public ILayoutElement {
public:
    [[nodiscard]] const std::string& text() const { return m_text; }
    void text(std::string value);
    [[nodiscard]] int fontSize() const { return m_fontSize; }
    // At least 1.
    void fontSize(int value);
    [[nodiscard]] bool bold() const { return m_bold; }
    void bold(bool value);
    [[nodiscard]] TextAnchor alignment() const { return m_alignment; }
    void alignment(TextAnchor value);
    [[nodiscard]] bool wrap() const { return m_wrap; }
    void wrap(bool value);

    [[nodiscard]] Render::TextureId mainTexture() const override { return m_image.texture; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    [[nodiscard]] float minWidth() const override { return 0.0f; }
    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float flexibleWidth() const override { return -1.0f; }
    [[nodiscard]] float minHeight() const override { return 0.0f; }
    [[nodiscard]] float preferredHeight() const override;
    [[nodiscard]] float flexibleHeight() const override { return -1.0f; }
    [[nodiscard]] int layoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void LateUpdate() override;

private:
    [[nodiscard]] float PixelScale() const;
    [[nodiscard]] Render::TextStyle StyleFor(float scale, bool wrapToRect) const;
    void SetTextDirty();

    std::string m_text;
    int m_fontSize = 14;
    bool m_bold = false;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_wrap = true;

    Render::TextImage m_image;  // of the last fill
    Render::TextStyle m_style;
    float m_rasterScale = 1.0f;
};

}  // namespace Engine::UI
