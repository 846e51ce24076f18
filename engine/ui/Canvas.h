#pragma once
// Canvas: a screen-space overlay that draws the interface objects below it.
//
// A root canvas (no enabled canvas above it) covers the screen: it drives
// its own RectTransform to the screen size divided by its scale factor,
// centred on the screen, with its Transform scaled by the scale factor. So
// interface world space is screen pixels (origin bottom left, y up) and one
// unit under the canvas is scaleFactor pixels. The scale factor comes from
// an enabled CanvasScaler on the same object, else from scaleFactor(v).
// Root canvases are meant for objects at the scene root (a parent would
// move them away from the screen).
//
// A nested canvas (under another canvas) is an ordinary rectangle of its
// parent. With overrideSorting it draws itself, in its own sorting order;
// without, its parent canvas draws it in hierarchy order.
//
// Drawing: while enabled, a canvas is an IDrawProducer of the RenderSystem
// at kInterfaceOrder + sortingOrder, above the world; canvases of equal
// order draw in the order they were enabled. A canvas draws the enabled
// graphics of the active objects below it depth first (parents before
// children, siblings in order), each graphic's mesh mapped from its
// rectangle to screen pixels, with the alpha of the canvas groups above it;
// consecutive graphics of one texture go to the draw list as one batch.
// Pointer hits follow the same order: the last drawn is the topmost.
//
// changed() is raised (from the canvas update, before layout) when a root
// canvas's size or scale factor differs from its previous refresh; the
// first refresh, when the canvas is enabled, counts as a change.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIVertex.h"

namespace Engine::UI {

class Graphic;

// A graphic as its canvas sees it this frame.
struct CanvasGraphic {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;          // of the canvas groups above it
    bool blocksRaycasts = true;  // of the canvas groups above it
};

class Canvas final : public Component, public Render::IDrawProducer {
public:
    // Producer order of sorting order 0; sorting orders are clamped to
    // -32768..32767, so every canvas draws above the world.
    static constexpr int kInterfaceOrder = 1 << 16;

    [[nodiscard]] int sortingOrder() const { return m_sortingOrder; }
    void sortingOrder(int value);
    [[nodiscard]] bool overrideSorting() const { return m_overrideSorting; }
    void overrideSorting(bool value) { m_overrideSorting = value; }

    // Units to pixels; a nested canvas uses its root's.
    [[nodiscard]] float scaleFactor() const;
    // For root canvases without a CanvasScaler; values of 0 or less are ignored.
    void scaleFactor(float value);

    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] Canvas& rootCanvas();
    [[nodiscard]] const Canvas& rootCanvas() const;
    // Root canvases and nested ones with overrideSorting.
    [[nodiscard]] bool drawsItself() const { return isRootCanvas() || m_overrideSorting; }

    [[nodiscard]] UIEvent<>& changed() { return m_changed; }

    // The graphics this canvas draws, in draw order (replaces `out`).
    void CollectGraphics(std::vector<CanvasGraphic>& out) const;

    // A root canvas takes the screen size (pixels) and its scale factor now;
    // the canvas update calls this every frame.
    void RefreshRoot(Vector2 screenSize);

    void Draw(Render::DrawList& list, Vector2 screenSize) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Flush(Render::DrawList& list, Render::TextureId texture);

    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
    Vector2 m_screenSize;
    float m_appliedScale = 0.0f;  // 0: not refreshed yet
    UIEvent<> m_changed;

    // Per-frame storage, kept to reuse its memory.
    std::vector<CanvasGraphic> m_drawn;
    std::vector<UIVertex> m_batchVertices;
    std::vector<std::uint32_t> m_batchIndices;
};

}  // namespace Engine::UI
