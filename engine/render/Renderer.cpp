/*
 * Adds a renderer to the current runtime's world before its enable hook and removes it before its
 * disable hook; the default depth is its local origin's world z.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldPoints.h"
#include "engine/render/WorldRenderer.h"

namespace Engine::Render {

float Renderer::sortingDepth() const { return WorldPoints<1>(transform(), {Vector3{}})[0].z; }

void Renderer::OnEnable() {
    Runtime::Current().System<RenderSystem>().world().Add(*this);
    OnRendererEnabled();
}

void Renderer::OnDisable() {
    Runtime::Current().System<RenderSystem>().world().Remove(*this);
    OnRendererDisabled();
}

}  // namespace Engine::Render
