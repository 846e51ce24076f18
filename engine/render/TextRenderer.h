#pragma once
// TextRenderer: a text in the world (damage numbers and the like), centred
// vertically on its object and placed horizontally by its alignment (Left:
// starts at the object, Center: centred on it, Right: ends at it).
// fontSize is the em height in world units; the text is rasterized at the
// main camera's pixel scale so it stays sharp, and the transform's rotation
// and scale apply like a sprite's. Colour (alpha included) tints it.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace Engine::Render {

class TextRenderer final : public Renderer {
public:
    TextRenderer() = default;
    explicit TextRenderer(std::string text) : m_text(std::move(text)) {}

    [[nodiscard]] const std::string& text() const { return m_text; }
    void text(std::string value) { m_text = std::move(value); }
    [[nodiscard]] Color color() const { return m_color; }
    void color(Color value) { m_color = value; }
    [[nodiscard]] float fontSize() const { return m_fontSize; }
    void fontSize(float worldUnits) { m_fontSize = worldUnits; }
    [[nodiscard]] bool bold() const { return m_bold; }
    void bold(bool value) { m_bold = value; }
    [[nodiscard]] TextAlignment alignment() const { return m_alignment; }
    void alignment(TextAlignment value) { m_alignment = value; }

protected:
    void Emit(DrawList& list, const CameraView& view) override;

private:
    std::string m_text;
    Color m_color = Color::white();
    float m_fontSize = 0.5f;
    bool m_bold = false;
    TextAlignment m_alignment = TextAlignment::Center;
};

}  // namespace Engine::Render
