#pragma once
// HorizontalOrVerticalLayoutGroup: children in one row or one column.
//
// Along the row (column) the children follow each other with `spacing`
// between them; across it each child fills the group's inner size, within
// its own min and preferred sizes (or up to all of it when it is flexible).
// With childControlWidth/Height the group sets the children's sizes on that
// axis from their layout sizes: between min and preferred as space allows,
// then the space left over shared by flexible size. Without, children keep
// their sizes and are only placed. childForceExpand makes every child at
// least flexible 1 on that axis, so the children share all the space.
//
// The group states as its own sizes the sum of the children's along the row
// plus spacing and padding, and the largest child's across it plus padding.

#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    [[nodiscard]] float spacing() const { return m_spacing; }
    void spacing(float value) { SetProperty(m_spacing, value); }
    [[nodiscard]] bool childForceExpandWidth() const { return m_childForceExpandWidth; }
    void childForceExpandWidth(bool value) { SetProperty(m_childForceExpandWidth, value); }
    [[nodiscard]] bool childForceExpandHeight() const { return m_childForceExpandHeight; }
    void childForceExpandHeight(bool value) { SetProperty(m_childForceExpandHeight, value); }
    [[nodiscard]] bool childControlWidth() const { return m_childControlWidth; }
    void childControlWidth(bool value) { SetProperty(m_childControlWidth, value); }
    [[nodiscard]] bool childControlHeight() const { return m_childControlHeight; }
    void childControlHeight(bool value) { SetProperty(m_childControlHeight, value); }

protected:
    HorizontalOrVerticalLayoutGroup() = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };
    [[nodiscard]] ChildSizes GetChildSizes(const RectTransform& child, int axis) const;

    float m_spacing = 0.0f;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;
    bool m_childControlWidth = true;
    bool m_childControlHeight = true;
};

}  // namespace Engine::UI
