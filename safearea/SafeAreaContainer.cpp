/*
 * Splits the work in two: fixed anchors first, then corner offsets taken from the current insets.
 */
#include "safearea/SafeAreaContainer.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace QModules::SafeArea {

void SafeAreaContainer::Prepare() {
    Engine::UI::RectTransform& rect = layoutRect();
    rect.anchorMin({0.0f, 0.0f});
    rect.anchorMax({1.0f, 1.0f});
}

void SafeAreaContainer::UpdateAnchors() {
    Engine::UI::RectTransform& rect = layoutRect();
    const SafeAreaOffsets& insets = offset();
    rect.offsetMin({insets.left, insets.bottom});
    // Offsets count from the upper-right anchor, so insets are negated to move inwards: top 40
    // gives y = -40.
    rect.offsetMax({-insets.right, -insets.top});
    Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

}  // namespace QModules::SafeArea
