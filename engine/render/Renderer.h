#pragma once
// Renderer: the base of the components that draw into the world (sprites,
// lines, world text, particles).
//
// While enabled on an active object a renderer is drawn every rendered
// frame through the main camera. Draw order: ascending sortingOrder, then
// farther first (greater world z, since the camera looks along +z), then
// creation order. Emit runs inside the render phase and must not create,
// enable or disable components.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace Engine::Render {

class Renderer : public Component {
public:
    [[nodiscard]] int sortingOrder() const { return m_sortingOrder; }
    void sortingOrder(int value) { m_sortingOrder = value; }

    // The world z the draw order compares; the object's position by default.
    [[nodiscard]] virtual float sortingDepth() const;

protected:
    Renderer() = default;

    void OnEnable() final;
    void OnDisable() final;
    // For renderers that act on enabling (a particle system plays on awake).
    virtual void OnRendererEnabled() {}
    virtual void OnRendererDisabled() {}

    // Appends this renderer's triangles for `view`.
    virtual void Emit(DrawList& list, const CameraView& view) = 0;

private:
    friend class WorldRenderer;

    int m_sortingOrder = 0;
    std::size_t m_registryIndex = 0;  // position in the world's list while enabled
};

}  // namespace Engine::Render
