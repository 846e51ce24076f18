#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {
namespace {

// Parents before children, so each rectangle needs to check its parent only.
// A rectangle whose transform carries no change mark is up to date already
// (its own changes and its parent's reach it at once); `whole` looks at
// every rectangle of the branch, below a change of parent, activation or
// components.
void RefreshBranch(Transform& transform, bool isBranchRoot, bool whole) {
    if (!transform.gameObject().activeInHierarchy()) return;
    const std::uint8_t marks = transform.TakeMarks();
    whole = whole || (marks & Transform::kRestructured) != 0;
    if (isBranchRoot || whole || (marks & Transform::kMoved) != 0) {
        if (const auto* rect = transform.gameObject().GetComponent<RectTransform>()) {
            if (isBranchRoot) {
                rect->Refresh();
            } else {
                rect->RefreshBelowRefreshedParent();
            }
        }
    }
    if (!whole && (marks & Transform::kChangeBelow) == 0) return;
    for (Transform* child : transform.children()) {
        if (whole || child->marks() != 0) RefreshBranch(*child, false, whole);
    }
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t != nullptr; t = t->parent()) ++depth;
    return depth;
}

}  // namespace

CanvasUpdateRegistry& CanvasUpdateRegistry::Instance() { return Runtime::Current().System<CanvasUpdateRegistry>(); }

void CanvasUpdateRegistry::RegisterCanvas(Canvas& canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) != m_canvases.end()) return;
    m_canvases.push_back(&canvas);
    // Its branch went unwalked while the canvas was off.
    canvas.transform().MarkRestructured();
}

void CanvasUpdateRegistry::UnregisterCanvas(Canvas& canvas) { std::erase(m_canvases, &canvas); }

void CanvasUpdateRegistry::QueueGraphicRebuild(Graphic& graphic) { m_graphics.emplace_back(graphic); }

void CanvasUpdateRegistry::QueueLayoutRebuild(RectTransform& layoutRoot) {
    // Dropping dead entries here keeps the queue short between updates. A root already queued is
    // not added twice.
    std::erase_if(m_layoutRoots, [](const WeakRef<RectTransform>& root) { return !root; });
    for (const WeakRef<RectTransform>& root : m_layoutRoots) {
        if (root.get() == &layoutRoot) return;
    }
    m_layoutRoots.emplace_back(layoutRoot);
}

bool CanvasUpdateRegistry::NothingQueued() const { return m_graphics.empty() && m_layoutRoots.empty(); }

void CanvasUpdateRegistry::PerformUpdateBeforeDrawing(std::uint64_t frameDrawn) {
    if (frameDrawn == m_updatedForFrameDrawn && NothingQueued()) return;
    m_updatedForFrameDrawn = frameDrawn;
    // Kept for OnRender, which compares runtime frames, while the check above compares drawn
    // frames.
    m_updatedWhileDrawingInFrame = Time::frameCount();
    PerformUpdate();
}

void CanvasUpdateRegistry::OnRender() {
    if (m_updatedWhileDrawingInFrame == Time::frameCount() && NothingQueued()) return;
    PerformUpdate();
}

void CanvasUpdateRegistry::PerformUpdate() {
    if (m_updating) return;  // a canvas drawn from inside the update
    const FrameProfiler::PhaseScope phase(Runtime::Current().profiler(), FramePhase::Interface);
    struct UpdatingScope {
        bool& flag;
        explicit UpdatingScope(bool& f) : flag(f) { flag = true; }
        ~UpdatingScope() { flag = false; }
        UpdatingScope(const UpdatingScope&) = delete;
        UpdatingScope& operator=(const UpdatingScope&) = delete;
    } const scope(m_updating);

    // Listeners of Canvas::changed may enable or disable canvases.
    m_canvasesInWork.assign(m_canvases.begin(), m_canvases.end());
    const std::vector<WeakRef<Canvas>>& canvases = m_canvasesInWork;
    const Vector2 screen{static_cast<float>(Render::Screen::width()), static_cast<float>(Render::Screen::height())};
    for (const WeakRef<Canvas>& canvas : canvases) {
        if (canvas && canvas->isActiveAndEnabled()) canvas->RefreshRoot(screen);
    }
    for (const WeakRef<Canvas>& canvas : canvases) {
        if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) RefreshBranch(canvas->transform(), true, false);
    }

    // Parents first: rebuilding a parent lays out its children anyway.
    std::vector<WeakRef<RectTransform>>& roots = m_rootsInWork;
    roots.clear();
    roots.swap(m_layoutRoots);
    std::erase_if(roots, [](const WeakRef<RectTransform>& root) { return !root; });
    std::stable_sort(roots.begin(), roots.end(), [](const WeakRef<RectTransform>& a, const WeakRef<RectTransform>& b) {
        return Depth(a->transform()) < Depth(b->transform());
    });
    for (const WeakRef<RectTransform>& root : roots) {
        if (!root || !root->gameObject().activeInHierarchy()) continue;
        // One broken layout element must not stop the rest of the interface.
        try {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
        } catch (...) {
            Log::Exception(std::current_exception(), root.get());
        }
    }

    m_rebuilding.clear();
    m_rebuilding.swap(m_graphics);
    for (const WeakRef<Graphic>& graphic : m_rebuilding) {
        if (graphic) graphic->Rebuild();
    }
    m_rebuilding.clear();
}

}  // namespace Engine::UI
