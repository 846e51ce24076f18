#pragma once
// RenderSystem: builds and presents each frame in the runtime's render phase.
//
// Every registered IDrawProducer appends to the frame's DrawList in
// ascending order (equal orders: registration order), then the backend
// presents the list, cleared to the main camera's background colour. The
// world (cameras and world renderers) is the producer at kWorldOrder;
// interface canvases register above it. When the backend wants no frame
// (the null backend, the default, headless; an offscreen target between
// the frames it saves) no producer is asked at all, so headless runs pay
// nothing for drawing.
//
// Producers are borrowed: a producer unregisters before it dies. Registering
// and unregistering are allowed from inside a producer's Draw; a producer
// registered then is first asked in the next frame, one unregistered is not
// asked again.
//
// Access: Engine::Runtime::Current().System<Engine::Render::RenderSystem>().
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/Screen.h"

namespace Engine::Render {

class WorldRenderer;

class RenderSystem final : public IRuntimeSystem {
public:
    static constexpr int kWorldOrder = 0;

    RenderSystem();
    ~RenderSystem() override;

    void RegisterProducer(IDrawProducer& producer, int order);
    void UnregisterProducer(IDrawProducer& producer);

    // Replaces the backend; nullptr restores the null backend.
    void UseBackend(std::unique_ptr<IRenderBackend> backend);
    [[nodiscard]] IRenderBackend& backend() const { return *m_backend; }

    // Writes the next presented frame to `path` as PNG; false when the
    // backend draws nothing (headless).
    bool Screenshot(std::string path) { return m_backend->RequestScreenshot(std::move(path)); }

    [[nodiscard]] WorldRenderer& world() const { return *m_world; }
    // Screen::Simulate's metrics for this runtime.
    [[nodiscard]] const std::optional<ScreenMetrics>& simulatedScreen() const { return m_simulatedScreen; }
    void simulatedScreen(std::optional<ScreenMetrics> metrics) { m_simulatedScreen = std::move(metrics); }

    // How many frames producers have been asked to draw, counting the one
    // being drawn: every producer's Draw of one frame sees the same number.
    [[nodiscard]] std::uint64_t framesDrawn() const { return m_framesDrawn; }

    // The list of the last rendered frame (empty headless); for tests.
    [[nodiscard]] const DrawList& lastFrame() const { return m_list; }

    void OnRender() override;

private:
    struct Entry {
        IDrawProducer* producer;
        int order;
    };

    void Insert(const Entry& entry);

    std::unique_ptr<IRenderBackend> m_backend;
    std::unique_ptr<WorldRenderer> m_world;
    std::vector<Entry> m_producers;  // ascending order; equal orders by registration
    std::vector<Entry> m_registeredWhileDrawing;
    bool m_drawing = false;
    std::uint64_t m_framesDrawn = 0;
    DrawList m_list;
    std::optional<ScreenMetrics> m_simulatedScreen;
};

}  // namespace Engine::Render
