#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Engine::Render {

void WorldRenderer::Add(Renderer& renderer) {
    renderer.m_registryIndex = m_renderers.size();
    m_renderers.push_back(&renderer);
}

void WorldRenderer::Remove(Renderer& renderer) {
    const std::size_t index = renderer.m_registryIndex;
    if (index >= m_renderers.size() || m_renderers[index] != &renderer) return;
    m_renderers[index] = m_renderers.back();
    m_renderers[index]->m_registryIndex = index;
    m_renderers.pop_back();
}

void WorldRenderer::AddCamera(Camera& camera) { m_cameras.push_back(&camera); }

void WorldRenderer::RemoveCamera(Camera& camera) { std::erase(m_cameras, &camera); }

Camera* WorldRenderer::mainCamera() const {
    const auto first = std::min_element(m_cameras.begin(), m_cameras.end(), [](const Camera* a, const Camera* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return first == m_cameras.end() ? nullptr : *first;
}

void WorldRenderer::Draw(DrawList& list, Vector2 screenSize) {
    const Camera* camera = mainCamera();
    if (camera == nullptr) return;
    const CameraView view = camera->view(screenSize);

    m_keys.clear();
    for (Renderer* renderer : m_renderers) {
        m_keys.push_back({renderer->sortingOrder(), renderer->sortingDepth(), renderer->GetInstanceID(), renderer});
    }
    std::sort(m_keys.begin(), m_keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.id < b.id;
    });
    for (const SortKey& key : m_keys) key.renderer->Emit(list, view);
}

}  // namespace Engine::Render
