#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI {

void LayoutElement::OnDisable() {
    // The layout around it must forget it.
    if (RectTransform* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutElement::SetDirty() {
    if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(gameObject()));
}

}  // namespace Engine::UI
