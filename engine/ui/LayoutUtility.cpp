/*
 * Answers size queries by asking the enabled layout elements on one object and letting the highest
 * priority that states a value win. The three size getters only choose the property for the axis
 * and the default.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/ui/ILayoutElement.h"

namespace Engine::UI {

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, float (ILayoutElement::*property)() const,
                                       float defaultValue) {
    float result = defaultValue;
    int bestPriority = std::numeric_limits<int>::min();
    for (const ILayoutElement* element : rect.gameObject().GetComponents<ILayoutElement>()) {
        const auto* component = dynamic_cast<const Component*>(element);
        if (component != nullptr && !component->isActiveAndEnabled()) continue;
        const int priority = element->layoutPriority();
        if (priority < bestPriority) continue;
        const float value = (element->*property)();
        // A negative value is skipped before its priority counts, so it cannot hide a lower one.
        // With text preferring 120 at priority 0 and an element at priority 1, a stated 80 wins,
        // but -1 leaves 120.
        if (value < 0.0f) continue;
        if (priority > bestPriority) {
            result = value;
            bestPriority = priority;
        } else {
            // Equal priorities settle on the larger value, whatever the component order.
            result = std::max(result, value);
        }
    }
    return result;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, RectAxis axis) {
    return GetLayoutProperty(
        rect, axis == RectAxis::Horizontal ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectAxis axis) {
    const bool horizontal = axis == RectAxis::Horizontal;
    // A minimum of 80 with a preferred 50 gives 80.
    return std::max(
        GetMinSize(rect, axis),
        GetLayoutProperty(rect, horizontal ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectAxis axis) {
    return GetLayoutProperty(
        rect, axis == RectAxis::Horizontal ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.0f);
}

}  // namespace Engine::UI
