#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <iterator>

#include "engine/render/Camera.h"
#include "engine/render/LocalToWorld.h"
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

    const auto drawnBefore = [](const SortKey& a, const SortKey& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.id < b.id;
    };
    // The renderers are kept in the last frame's draw order, which hardly
    // changes from one frame to the next. So most keys come in order: they
    // stay where they are, and only the few out of place (both keys of each
    // pair found the wrong way round) are sorted and merged back in. No two
    // keys are equal, so this is the order a full sort gives.
    m_inOrder.clear();
    m_outOfOrder.clear();
    for (Renderer* renderer : m_renderers) {
        const SortKey key{renderer->sortingOrder(), renderer->sortingDepth(), renderer->GetInstanceID(), renderer};
        if (m_inOrder.empty() || !drawnBefore(key, m_inOrder.back())) {
            m_inOrder.push_back(key);
        } else {
            m_outOfOrder.push_back(m_inOrder.back());
            m_inOrder.pop_back();
            m_outOfOrder.push_back(key);
        }
    }
    std::sort(m_outOfOrder.begin(), m_outOfOrder.end(), drawnBefore);
    m_keys.clear();
    std::merge(m_inOrder.begin(), m_inOrder.end(), m_outOfOrder.begin(), m_outOfOrder.end(), std::back_inserter(m_keys),
               drawnBefore);
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        m_renderers[i] = m_keys[i].renderer;
        m_renderers[i]->m_registryIndex = i;
    }
    const LocalToWorld::SharedWalks sharedWalks;
    for (const SortKey& key : m_keys) key.renderer->Emit(list, view);
}

}  // namespace Engine::Render
