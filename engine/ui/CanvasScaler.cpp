#include "engine/ui/CanvasScaler.h"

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
    const float logWidth = std::log2(screenSize.x / m_referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / m_referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, m_match));
}

}  // namespace Engine::UI
