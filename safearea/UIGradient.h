#pragma once
// UIGradient: tints the interface graphic on its object with a four-corner
// colour gradient.
//
// A mesh modifier: after the graphic has filled its mesh, every vertex gets
// the gradient colour at its place in the bounding box of the mesh's
// triangles (bilinear between the corner colours, each step truncated to
// whole channel values), combined with the vertex's own colour by the blend
// mode. In every mode the alpha is the product of both alphas. A box without
// width (or height) takes the colours of its left (or bottom) edge.
// Changing a colour or the mode asks the graphic for a rebuild.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace QModules::UIGoodies {

class UIGradient final : public Engine::UI::BaseMeshEffect {
public:
    // How vertex colours should blend with the gradient.
    enum class BlendMode : std::int32_t { None = 0, Multiply = 1, Additive = 2 };

    static constexpr float DIVISOR = 0.003921569f;  // 1 / 255

    UIGradient() { m_vertexStream.reserve(36); }

    [[nodiscard]] Engine::Color32 topLeftColor() const { return m_topLeftColor; }
    void topLeftColor(Engine::Color32 value) { Change(m_topLeftColor, value); }
    [[nodiscard]] Engine::Color32 topRightColor() const { return m_topRightColor; }
    void topRightColor(Engine::Color32 value) { Change(m_topRightColor, value); }
    [[nodiscard]] Engine::Color32 bottomLeftColor() const { return m_bottomLeftColor; }
    void bottomLeftColor(Engine::Color32 value) { Change(m_bottomLeftColor, value); }
    [[nodiscard]] Engine::Color32 bottomRightColor() const { return m_bottomRightColor; }
    void bottomRightColor(Engine::Color32 value) { Change(m_bottomRightColor, value); }
    [[nodiscard]] BlendMode blendMode() const { return m_blendMode; }
    void blendMode(BlendMode value);

    // Does nothing while the component is not active and enabled.
    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

    // The gradient's colour and alpha times the vertex's alpha.
    [[nodiscard]] static Engine::Color32 ApplyNoBlend(Engine::Color32 originalColor, Engine::Color32 newColor);
    // Every channel the product of both.
    [[nodiscard]] static Engine::Color32 ApplyMultiply(Engine::Color32 originalColor, Engine::Color32 newColor);
    // Colour channels the sum of both, at most 255; alpha the product.
    [[nodiscard]] static Engine::Color32 ApplyAdditive(Engine::Color32 originalColor, Engine::Color32 newColor);

private:
    void Change(Engine::Color32& field, Engine::Color32 value);
    [[nodiscard]] Engine::Color32 Blend(Engine::Color32 originalColor, Engine::Color32 newColor) const;

    Engine::Color32 m_topLeftColor{255, 255, 255, 255};
    Engine::Color32 m_topRightColor{255, 255, 255, 255};
    Engine::Color32 m_bottomLeftColor{255, 255, 255, 255};
    Engine::Color32 m_bottomRightColor{255, 255, 255, 255};
    BlendMode m_blendMode = BlendMode::None;
    std::vector<Engine::UI::UIVertex> m_vertexStream;  // reused by every rebuild
};

}  // namespace QModules::UIGoodies
