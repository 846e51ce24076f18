#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Engine::Render {
namespace {

// Sorts `items` by insertion while that takes at most `moves` element moves;
// false (the items in some order) when it would take more.
template <class T, class Less>
bool InsertionSortWithin(std::vector<T>& items, Less less, std::size_t moves) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!less(items[i], items[i - 1])) continue;
        const T item = items[i];
        std::size_t j = i;
        while (j > 0 && less(item, items[j - 1])) {
            if (moves == 0) {
                items[j] = item;
                return false;
            }
            items[j] = items[j - 1];
            --j;
            --moves;
        }
        items[j] = item;
    }
    return true;
}

}  // namespace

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
    const auto drawnBefore = [](const SortKey& a, const SortKey& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.id < b.id;
    };
    // The renderers are kept in the last frame's draw order, which hardly
    // changes from one frame to the next, so the keys come nearly sorted;
    // a frame that reorders much (a scene just built) takes the full sort.
    // No two keys are equal, so both give the same order.
    if (!InsertionSortWithin(m_keys, drawnBefore, 8 * m_keys.size() + 64)) {
        std::sort(m_keys.begin(), m_keys.end(), drawnBefore);
    }
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        m_renderers[i] = m_keys[i].renderer;
        m_renderers[i]->m_registryIndex = i;
    }
    for (const SortKey& key : m_keys) key.renderer->Emit(list, view);
}

}  // namespace Engine::Render
