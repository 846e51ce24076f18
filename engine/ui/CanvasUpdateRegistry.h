#pragma once
// CanvasUpdateRegistry: the interface's per-frame update, run once per frame
// before drawing.
//
// Each update, in this order: root canvases take the screen's size and
// their scale factor (raising Canvas::changed when either changed); every
// rectangle under a canvas is brought up to date (re-parented objects,
// resized parents: dimension notifications fire here); the queued layout
// roots are rebuilt, parents before children; then every queued graphic
// that is still enabled rebuilds its mesh (dirty graphics only).
//
// It runs in the runtime's render phase, after the tweens, and again when
// the first canvas of a frame draws; a later canvas of the same frame runs
// it only when something was queued since, as drawing changes nothing else
// the update looks at. For the same reason the render phase's update is
// left out when canvases of the same runtime frame have drawn before it
// (the renderer's turn came first) and nothing was queued since. An update
// with nothing queued costs a walk to the rectangles whose transforms
// changed since the last update (Transform's change marks). Layout requests made while layouts are being rebuilt are
// dropped (the rebuild in progress covers them); graphic requests made
// while graphics rebuild wait for the next update.
//
// Access: Engine::Runtime::Current().System<CanvasUpdateRegistry>() or
// Instance(). Canvases, graphics and layout roots are borrowed: they leave
// the registry when disabled, and queued entries of destroyed objects are
// skipped. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Engine::UI {

class Canvas;
class Graphic;
class RectTransform;

class CanvasUpdateRegistry final : public IRuntimeSystem {
public:
    // The registry of the current runtime.
    [[nodiscard]] static CanvasUpdateRegistry& Instance();

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // Enabled canvases, in the order they were (last) registered.
    [[nodiscard]] const std::vector<Canvas*>& canvases() const { return m_canvases; }

    void QueueGraphicRebuild(Graphic& graphic);
    void QueueLayoutRebuild(RectTransform& layoutRoot);

    void PerformUpdate();
    // The update a canvas runs before it draws in frame `frameDrawn`
    // (RenderSystem::framesDrawn).
    void PerformUpdateBeforeDrawing(std::uint64_t frameDrawn);

    void OnRender() override;

private:
    [[nodiscard]] bool NothingQueued() const;

    std::vector<Canvas*> m_canvases;
    std::vector<WeakRef<Graphic>> m_graphics;
    std::vector<WeakRef<Graphic>> m_rebuilding;  // kept for its storage
    std::vector<WeakRef<RectTransform>> m_layoutRoots;
    // The update's working copies, kept for their storage.
    std::vector<WeakRef<Canvas>> m_canvasesInWork;
    std::vector<WeakRef<RectTransform>> m_rootsInWork;
    bool m_updating = false;
    std::uint64_t m_updatedForFrameDrawn = 0;  // 0: none yet
    std::int64_t m_updatedWhileDrawingInFrame = -1;  // the runtime frame of that update
};

}  // namespace Engine::UI
