#pragma once
// ScreenUtilities: the world points on a ground layer under the middle of
// the screen's left edge, its right edge, its centre and its top edge.
//
// Each casts a ray from the main camera through that screen point (halves
// of the screen size rounded toward zero) for at most 1000 units and
// returns where it meets the world's plane inside a collider of
// `groundLayer`; (0, 0, 0) when it meets none there, or without a main
// camera. Main thread only.

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace GameTemplate::Scripts::Utility {

class ScreenUtilities {
public:
    ScreenUtilities() = delete;

    [[nodiscard]] static Engine::Vector3 GetLeftWorldPosition(Engine::LayerMask groundLayer);
    [[nodiscard]] static Engine::Vector3 GetRightWorldPosition(Engine::LayerMask groundLayer);
    [[nodiscard]] static Engine::Vector3 GetCenteredWorldPosition(Engine::LayerMask groundLayer);
    [[nodiscard]] static Engine::Vector3 GetTopdWorldPosition(Engine::LayerMask groundLayer);

private:
    [[nodiscard]] static Engine::Vector3 GetRaycastPoint(Engine::Vector2 screenPosition, Engine::LayerMask layerMask);
};

}  // namespace GameTemplate::Scripts::Utility
