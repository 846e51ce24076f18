/*
 * Recolours a filled mesh in two passes. ModifyMesh first reads the triangle stream to find the
 * extent of the positions, then walks the indexed vertices, turns each position into fractions u
 * and v of that extent and mixes the corner colours with them. Blend then combines the mix with
 * the vertex's own colour by the current mode. The setters store a value and mark the graphic
 * dirty; the mesh itself changes in ModifyMesh.
 */
#include "safearea/UIGradient.h"

#include <algorithm>
#include <limits>

#include "engine/ui/VertexHelper.h"

namespace QModules::UIGoodies {
namespace {

using Engine::Color32;

// Channel values stay within 0..255 by construction; truncation is the
// rule, not rounding.
std::uint8_t Truncate(float value) { return static_cast<std::uint8_t>(static_cast<int>(value)); }

// Scales the product back to 0..255: 128 with 128 gives about 64.25, kept as 64, and 255 with 255
// stays 255.
std::uint8_t Product(std::uint8_t original, std::uint8_t gradient) {
    return Truncate(static_cast<float>(original) * UIGradient::DIVISOR * static_cast<float>(gradient));
}

std::uint8_t Sum(std::uint8_t original, std::uint8_t gradient) {
    // The operands are promoted to int before adding, so 200 + 100 is 300 and is capped at 255
    // instead of wrapping to 44.
    return static_cast<std::uint8_t>(std::min(original + gradient, 255));
}

float Lerp(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<float>(from) + t * (static_cast<float>(to) - static_cast<float>(from));
}

std::uint8_t Bilinear(std::uint8_t topLeft, std::uint8_t topRight, std::uint8_t bottomLeft, std::uint8_t bottomRight,
                      float u, float v) {
    // Truncating each edge first affects the result: top 0 and 255, bottom 0 and 1, with u and v
    // at 0.5, give 127 and 0, then 63; truncating once at the end would give 64.
    const std::uint8_t top = Truncate(Lerp(topLeft, topRight, u));
    const std::uint8_t bottom = Truncate(Lerp(bottomLeft, bottomRight, u));
    return Truncate(Lerp(bottom, top, v));
}

}  // namespace

void UIGradient::blendMode(BlendMode value) {
    if (value == m_blendMode) return;
    m_blendMode = value;
    SetGraphicDirty();
}

void UIGradient::Change(Color32& field, Color32 value) {
    if (value == field) return;
    field = value;
    SetGraphicDirty();
}

void UIGradient::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    vh.GetUIVertexStream(m_vertexStream);
    // Without triangles the extents below would keep their inverted start values.
    if (m_vertexStream.empty()) return;

    // The minima start at the largest float and the maxima at the lowest, so the first vertex
    // replaces all four, even at negative positions.
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    for (const Engine::UI::UIVertex& vertex : m_vertexStream) {
        minX = std::min(minX, vertex.position.x);
        minY = std::min(minY, vertex.position.y);
        maxX = std::max(maxX, vertex.position.x);
        maxY = std::max(maxY, vertex.position.y);
    }

    Engine::UI::UIVertex vertex;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        // The whole vertex is read, recoloured and written back, so its other fields keep their
        // values.
        vh.PopulateUIVertex(vertex, i);
        // InverseLerp clamps to 0..1 and gives 0 for an empty extent.
        const float u = Engine::Mathf::InverseLerp(minX, maxX, vertex.position.x);
        const float v = Engine::Mathf::InverseLerp(minY, maxY, vertex.position.y);
        const Color32 gradient{
            Bilinear(m_topLeftColor.r, m_topRightColor.r, m_bottomLeftColor.r, m_bottomRightColor.r, u, v),
            Bilinear(m_topLeftColor.g, m_topRightColor.g, m_bottomLeftColor.g, m_bottomRightColor.g, u, v),
            Bilinear(m_topLeftColor.b, m_topRightColor.b, m_bottomLeftColor.b, m_bottomRightColor.b, u, v),
            Bilinear(m_topLeftColor.a, m_topRightColor.a, m_bottomLeftColor.a, m_bottomRightColor.a, u, v)};
        vertex.color = Blend(vertex.color, gradient);
        vh.SetUIVertex(vertex, i);
    }
}

Color32 UIGradient::Blend(Color32 originalColor, Color32 newColor) const {
    switch (m_blendMode) {
        case BlendMode::None: return ApplyNoBlend(originalColor, newColor);
        case BlendMode::Multiply: return ApplyMultiply(originalColor, newColor);
        case BlendMode::Additive: return ApplyAdditive(originalColor, newColor);
    }
    return originalColor;  // a mode this version does not know
}

// A vertex alpha of 128 under an opaque gradient stays 128, so a faded graphic remains faded
// although its colour is replaced.
Color32 UIGradient::ApplyNoBlend(Color32 originalColor, Color32 newColor) {
    return {newColor.r, newColor.g, newColor.b, Product(originalColor.a, newColor.a)};
}

Color32 UIGradient::ApplyMultiply(Color32 originalColor, Color32 newColor) {
    return {Product(originalColor.r, newColor.r), Product(originalColor.g, newColor.g),
            Product(originalColor.b, newColor.b), Product(originalColor.a, newColor.a)};
}

Color32 UIGradient::ApplyAdditive(Color32 originalColor, Color32 newColor) {
    return {Sum(originalColor.r, newColor.r), Sum(originalColor.g, newColor.g), Sum(originalColor.b, newColor.b),
            Product(originalColor.a, newColor.a)};
}

}  // namespace QModules::UIGoodies
