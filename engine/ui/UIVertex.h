#pragma once
// The interface vertex: position, 8-bit colour and one texture-coordinate
// pair. The renderer uses nothing else, so the other channels a vertex of a
// general mesh would carry (normal, tangent, further uv sets) do not exist
// here and read as zero by definition.

#include "engine/core/Math.h"

namespace Engine::UI {

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0;

    bool operator==(const UIVertex&) const = default;
};

}  // namespace Engine::UI
