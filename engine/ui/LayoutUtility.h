#pragma once
// LayoutUtility: the sizes the layout sees for a rectangle, combined from
// the enabled ILayoutElement components on its object (see ILayoutElement).
// Min and flexible default to 0; the preferred size is at least the min.

#include "engine/ui/RectTransform.h"

namespace Engine::UI {

class ILayoutElement;

class LayoutUtility {
public:
    [[nodiscard]] static float GetMinSize(const RectTransform& rect, RectAxis axis);
    [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, RectAxis axis);
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, RectAxis axis);

    [[nodiscard]] static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, RectAxis::Horizontal); }
    [[nodiscard]] static float GetPreferredWidth(const RectTransform& rect) {
        return GetPreferredSize(rect, RectAxis::Horizontal);
    }
    [[nodiscard]] static float GetFlexibleWidth(const RectTransform& rect) {
        return GetFlexibleSize(rect, RectAxis::Horizontal);
    }
    [[nodiscard]] static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, RectAxis::Vertical); }
    [[nodiscard]] static float GetPreferredHeight(const RectTransform& rect) {
        return GetPreferredSize(rect, RectAxis::Vertical);
    }
    [[nodiscard]] static float GetFlexibleHeight(const RectTransform& rect) {
        return GetFlexibleSize(rect, RectAxis::Vertical);
    }

    // The winning value of `property` among the elements (see
    // ILayoutElement), or `defaultValue` when none states one.
    [[nodiscard]] static float GetLayoutProperty(const RectTransform& rect, float (ILayoutElement::*property)() const,
                                                 float defaultValue);
};

}  // namespace Engine::UI
