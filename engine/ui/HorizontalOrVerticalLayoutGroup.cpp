/*
 * Measures and places children with one code path for rows and columns, told apart by axis and
 * isVertical. CalcAlongAxis combines the children's sizes into totals; SetChildrenAlongAxis reads
 * totals back, so it must run after the measuring pass of the same axis. Both take child sizes
 * from GetChildSizes, which keeps measuring and placing in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace Engine::UI {
namespace {

RectAxis ToAxis(int axis) { return axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical; }

float SizeOn(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child,
                                                                                           int axis) const {
    const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    ChildSizes sizes{};
    if (controlSize) {
        sizes = {LayoutUtility::GetMinSize(child, ToAxis(axis)), LayoutUtility::GetPreferredSize(child, ToAxis(axis)),
                 LayoutUtility::GetFlexibleSize(child, ToAxis(axis))};
    } else {
        const float size = SizeOn(child.sizeDelta(), axis);
        // Min and preferred both equal the present size, so interpolating between them returns it
        // unchanged; only forced expansion widens the cell around the child.
        sizes = {size, size, 0.0f};
    }
    if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True for the height of a row and the width of a column, where the largest child counts
    // rather than the sum.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : rectChildren()) {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        if (alongOtherAxis) {
            totalMin = std::max(sizes.min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + m_spacing;
            totalPreferred += sizes.preferred + m_spacing;
            totalFlexible += sizes.flexible;
        }
    }
    // The loop adds a gap after every child, one too many: sizes 20 and 30 with spacing 5 reach 60
    // and end at 55.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = SizeOn(rectTransform().rect().size(), axis);
    const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());

    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : rectChildren()) {
            const ChildSizes sizes = GetChildSizes(*child, axis);
            // With size 100 and padding 20 the inner size is 80: a child of min 20 and preferred
            // 50 gets 50, the same child when flexible gets 80, and a flexible one with min 90
            // gets 90 and runs into the padding.
            const float required = Mathf::Clamp(innerSize, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - SizeOn(child->sizeDelta(), axis)) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // With nothing flexible the children keep their preferred sizes and are aligned together
        // as one block.
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            position = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        } else {
            // Size 300 with preferred 50 and 100, spacing 10 and flexible 1 each leaves 140, so
            // each child gains 70: 120 and 170.
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minToPreferred = 0.0f;
    // Equal totals would divide by zero. Otherwise min 100 and preferred 200 in a size of 150 give
    // 0.5, each child halfway; below the min total the factor stays 0 and the children overflow.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minToPreferred =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (RectTransform* child : rectChildren()) {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        const float childSize =
            Mathf::Lerp(sizes.min, sizes.preferred, minToPreferred) + sizes.flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            // The child keeps its size inside its cell: a cell of 120, a child of 50 and alignment
            // 0.5 shift it by 35.
            const float offsetInCell = (childSize - SizeOn(child->sizeDelta(), axis)) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, position + offsetInCell);
        }
        position += childSize + m_spacing;
    }
}

}  // namespace Engine::UI
