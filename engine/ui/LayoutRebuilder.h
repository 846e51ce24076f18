#pragma once
// LayoutRebuilder: runs the automatic layout of a rectangle and everything
// below it.
//
// A rebuild makes four passes over the branch: horizontal inputs (every
// enabled ILayoutElement, children before parents), horizontal control
// (ILayoutController, parents before children, self controllers first on
// each object), then the same two vertically, so heights may depend on the
// widths just set (wrapped text). Inactive objects are skipped.
//
// MarkLayoutForRebuild queues the layout root of a rectangle for the
// canvas update: the topmost of the unbroken chain of parents that carry an
// enabled layout group, or the rectangle itself when it has a controller.
// Requests made during a rebuild are dropped; the rebuild covers them.

namespace Engine::UI {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
};

}  // namespace Engine::UI
