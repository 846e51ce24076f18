#pragma once
// CanvasScaler: the scale factor of the root canvas on the same object.
//
// ConstantPixelSize: scaleFactor() units to a pixel, whatever the screen.
// ScaleWithScreenSize: the layout is made for referenceResolution; the
// canvas scales by the screen's width ratio, its height ratio, or a blend
// of the two in logarithmic space (matchWidthOrHeight 0 = width, 1 =
// height, 0.5 = the geometric mean), so a portrait layout keeps its
// proportions across phones; or, with ScreenMatchMode::Expand, by the
// smaller ratio, so the whole reference layout fits the screen whichever
// way it is held.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine::UI {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1 };

    [[nodiscard]] ScaleMode uiScaleMode() const { return m_mode; }
    void uiScaleMode(ScaleMode value) { m_mode = value; }
    [[nodiscard]] float scaleFactor() const { return m_scaleFactor; }
    // Values of 0 or less are ignored.
    void scaleFactor(float value);
    [[nodiscard]] Vector2 referenceResolution() const { return m_referenceResolution; }
    // Each side at least 1.
    void referenceResolution(Vector2 value);
    [[nodiscard]] float matchWidthOrHeight() const { return m_match; }
    // Clamped to 0..1.
    void matchWidthOrHeight(float value) { m_match = Mathf::Clamp01(value); }
    [[nodiscard]] ScreenMatchMode screenMatchMode() const { return m_matchMode; }
    void screenMatchMode(ScreenMatchMode value) { m_matchMode = value; }

    // The canvas's scale factor on a screen of `screenSize` pixels; 1 for
    // an empty screen (a minimised window).
    [[nodiscard]] float ScaleFactorFor(Vector2 screenSize) const;

private:
    ScaleMode m_mode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    Vector2 m_referenceResolution{800.0f, 600.0f};
    float m_match = 0.0f;
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace Engine::UI
