/*
 * Keeps producers sorted by order and, for each frame the backend wants, lets them fill one shared
 * draw list that the backend then presents. The vector of producers must keep its shape during
 * that walk, so removals only null an entry and additions wait in a second vector; both are
 * settled once the walk ends. The list is cleared at the start of a frame, not after it, which
 * keeps the last one readable in between.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"

namespace Engine::Render {

RenderSystem::RenderSystem() : m_backend(std::make_unique<NullBackend>()), m_world(std::make_unique<WorldRenderer>()) {
    RegisterProducer(*m_world, kWorldOrder);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::RegisterProducer(IDrawProducer& producer, int order) {
    // Registering again moves a producer instead of adding it twice, so it is asked at most once
    // per frame.
    UnregisterProducer(producer);
    if (m_drawing) {
        m_registeredWhileDrawing.push_back({&producer, order});
    } else {
        Insert({&producer, order});
    }
}

void RenderSystem::Insert(const Entry& entry) {
    // upper_bound lands behind equal orders: a new 5 added to 0, 5, 7 goes between 5 and 7.
    const auto position = std::upper_bound(m_producers.begin(), m_producers.end(), entry,
                                           [](const Entry& a, const Entry& b) { return a.order < b.order; });
    m_producers.insert(position, entry);
}

void RenderSystem::UnregisterProducer(IDrawProducer& producer) {
    // Without this, a producer registered and unregistered during the same walk would still be
    // inserted afterwards.
    std::erase_if(m_registeredWhileDrawing, [&producer](const Entry& entry) { return entry.producer == &producer; });
    if (m_drawing) {
        // Only emptied while the frame walks the list, so the walk stays valid.
        for (Entry& entry : m_producers) {
            if (entry.producer == &producer) entry.producer = nullptr;
        }
    } else {
        std::erase_if(m_producers, [&producer](const Entry& entry) { return entry.producer == &producer; });
    }
}

void RenderSystem::UseBackend(std::unique_ptr<IRenderBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void RenderSystem::OnRender() {
    // Leaving here keeps both the previous list and the frame count untouched.
    if (!m_backend->wantsFrame()) return;
    m_list.Clear();
    const Vector2 size = m_backend->outputSize();
    m_list.visibleArea(Rect({0.0f, 0.0f}, size));
    FrameProfiler& profiler = Runtime::Current().profiler();
    m_drawing = true;
    ++m_framesDrawn;
    {
        const FrameProfiler::PhaseScope phase(profiler, FramePhase::DrawPreparation);
        for (const Entry& entry : m_producers) {
            if (entry.producer != nullptr) entry.producer->Draw(m_list, size);
        }
    }
    m_drawing = false;
    std::erase_if(m_producers, [](const Entry& entry) { return entry.producer == nullptr; });
    for (const Entry& entry : m_registeredWhileDrawing) Insert(entry);
    m_registeredWhileDrawing.clear();
    const Camera* camera = Camera::main();
    const FrameProfiler::PhaseScope phase(profiler, FramePhase::Backend);
    m_backend->Present(m_list, camera ? camera->backgroundColor() : Color::black());
}

}  // namespace Engine::Render
