/*
 * Turns a screen size into one scale factor, with setters that hold each divisor at 1 or more.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include <cmath>

namespace Engine::UI {

void CanvasScaler::scaleFactor(float value) {
    if (value > 0.0f) m_scaleFactor = value;
}

void CanvasScaler::referenceResolution(Vector2 value) {
    m_referenceResolution = {std::max(value.x, 1.0f), std::max(value.y, 1.0f)};
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (m_mode == ScaleMode::ConstantPixelSize) return m_scaleFactor;
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return 1.0f;
    const float widthRatio = screenSize.x / m_referenceResolution.x;
    const float heightRatio = screenSize.y / m_referenceResolution.y;
    if (m_matchMode == ScreenMatchMode::Expand) return std::min(widthRatio, heightRatio);
    // With ratios 2 and 0.5 and a match of 0.5, logs 1 and -1 blend to 0, giving 1; a linear blend
    // would give 1.25.
    return std::exp2(Mathf::LerpUnclamped(std::log2(widthRatio), std::log2(heightRatio), m_match));
}

}  // namespace Engine::UI
