/*
 * Finds the topmost graphic under a point by walking the canvases and their graphics against the
 * drawing order and returning at the first that accepts it. The canvas list is refilled on each
 * call, so its raw pointers are not relied on between calls.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

std::optional<RaycastResult> GraphicRaycaster::Raycast(Vector2 screenPoint) {
    const std::vector<Canvas*>& registered = CanvasUpdateRegistry::Instance().canvases();
    m_canvases.clear();
    for (Canvas* canvas : registered) {
        if (canvas->isActiveAndEnabled() && canvas->drawsItself()) m_canvases.push_back(canvas);
    }
    // Topmost first: the reverse of the drawing order.
    std::reverse(m_canvases.begin(), m_canvases.end());
    // Stability keeps the reversed order among equals: A, B, C registered with orders 0, 1, 0 are
    // searched as B, C, A.
    std::stable_sort(m_canvases.begin(), m_canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() > b->sortingOrder(); });

    for (Canvas* canvas : m_canvases) {
        canvas->CollectGraphics(m_graphics);
        for (auto it = m_graphics.rbegin(); it != m_graphics.rend(); ++it) {
            Graphic& graphic = *it->graphic;
            if (!it->blocksRaycasts || !graphic.raycastTarget()) continue;
            if (!graphic.rectTransform().ContainsScreenPoint(screenPoint)) continue;
            return RaycastResult{graphic.gameObject(), graphic, *canvas, screenPoint};
        }
    }
    return std::nullopt;
}

}  // namespace Engine::UI
