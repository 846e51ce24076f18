#pragma once
// GraphicRaycaster: which interface graphic a screen point hits.
//
// Canvases that draw themselves are searched from the last drawn to the
// first (highest sorting order first, later enabled first among equals),
// and within a canvas the graphics from the last drawn to the first. The
// first graphic that is a raycast target, is not under a canvas group that
// lets rays through, and whose rectangle contains the point is the hit.
// Graphics at alpha 0 still catch pointers; flattened ones (zero scale) do
// not.

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

class Graphic;

struct RaycastResult {
    WeakRef<GameObject> gameObject;
    WeakRef<Graphic> graphic;
    WeakRef<Canvas> canvas;
    Vector2 screenPosition;  // pixels, origin bottom left, y up
};

class GraphicRaycaster {
public:
    // `screenPoint` in pixels, origin bottom left, y up.
    [[nodiscard]] std::optional<RaycastResult> Raycast(Vector2 screenPoint);

private:
    std::vector<Canvas*> m_canvases;  // kept for their storage
    std::vector<CanvasGraphic> m_graphics;
};

}  // namespace Engine::UI
