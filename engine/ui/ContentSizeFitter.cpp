/*
 * Sizes the object's own rectangle one axis at a time, requesting a layout rebuild when something
 * it depends on changes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::UI {

void ContentSizeFitter::horizontalFit(FitMode value) {
    if (value == m_horizontalFit) return;
    m_horizontalFit = value;
    SetDirty();
}

void ContentSizeFitter::verticalFit(FitMode value) {
    if (value == m_verticalFit) return;
    m_verticalFit = value;
    SetDirty();
}

void ContentSizeFitter::Fit(RectAxis axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rect = RectTransform::Of(gameObject());
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    // A new size can come back through OnRectTransformDimensionsChange to SetDirty; requests made
    // during a rebuild are dropped, so this does not loop.
    rect.SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::OnDisable() {
    // No RectTransform is added here: while an object is destroyed its
    // components read as gone.
    if (RectTransform* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::SetDirty() {
    // A mode set while disabled is just stored; OnEnable makes the request later.
    if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(gameObject()));
}

}  // namespace Engine::UI
