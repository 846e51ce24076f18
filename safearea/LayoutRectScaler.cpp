/*
 * Turns one scale factor into anchors and a local scale that cancel out in size, reapplied on a
 * change or a direct call.
 */
#include "safearea/LayoutRectScaler.h"

#include "engine/ui/RectTransform.h"

namespace QModules::UIGoodies {

void LayoutRectScaler::scale(float value) {
    if (value == m_scale) return;
    m_scale = value;
    ApplyChanges();
}

void LayoutRectScaler::ApplyChanges() {
    const float s = m_scale;
    // Scale 2 gives h = 0.25, so the anchors run from 0.25 to 0.75: half the parent's size, drawn
    // twice as large.
    const float h = 0.5f / s;
    Engine::UI::RectTransform& rect = layoutRect();
    rect.anchorMin({0.5f - h, 0.5f - h});
    rect.anchorMax({0.5f + h, 0.5f + h});
    rect.sizeDelta({0.0f, 0.0f});
    transform().localScale({s, s, 1.0f});
}

Engine::UI::RectTransform& LayoutRectScaler::layoutRect() {
    if (!m_cachedLayoutRect) m_cachedLayoutRect = Engine::UI::RectTransform::Of(gameObject());
    return *m_cachedLayoutRect;
}

}  // namespace QModules::UIGoodies
