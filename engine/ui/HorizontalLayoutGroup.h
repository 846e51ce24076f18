/*
 * Maps the four layout passes onto the shared row-or-column code: axis 0 is width and 1 is height,
 * and passing false for isVertical makes widths add up while the largest height decides.
 */
#pragma once
// HorizontalLayoutGroup: children in one row, left to right (see
// HorizontalOrVerticalLayoutGroup).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine::UI {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace Engine::UI
