#pragma once
// LayoutGroup: the base of components that lay out their children.
//
// The children it lays out are the active direct children with a
// RectTransform that do not ignore layout. It states min, preferred and
// flexible sizes for its own rectangle (computed by the subclass from the
// children, plus padding) and places the children inside its rectangle,
// aligned by childAlignment where they leave space over. A placed child is
// anchored to the group's top left on the axis being set.
//
// The layout is queued again whenever a setting changes, the group is
// enabled or disabled, its rectangle changes size, or its set of children
// changes (checked once per frame).

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::UI {

// Padding in layout units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    [[nodiscard]] constexpr int horizontal() const { return left + right; }
    [[nodiscard]] constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup, public IRectTransformListener {
public:
    [[nodiscard]] RectOffset padding() const { return m_padding; }
    void padding(RectOffset value) { SetProperty(m_padding, value); }
    [[nodiscard]] TextAnchor childAlignment() const { return m_childAlignment; }
    void childAlignment(TextAnchor value) { SetProperty(m_childAlignment, value); }

    // Collects the children; subclasses call it first.
    void CalculateLayoutInputHorizontal() override;

    [[nodiscard]] float minWidth() const override { return m_totalMin[0]; }
    [[nodiscard]] float preferredWidth() const override { return m_totalPreferred[0]; }
    [[nodiscard]] float flexibleWidth() const override { return m_totalFlexible[0]; }
    [[nodiscard]] float minHeight() const override { return m_totalMin[1]; }
    [[nodiscard]] float preferredHeight() const override { return m_totalPreferred[1]; }
    [[nodiscard]] float flexibleHeight() const override { return m_totalFlexible[1]; }
    [[nodiscard]] int layoutPriority() const override { return 0; }

    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    LayoutGroup() = default;

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void LateUpdate() override;

    [[nodiscard]] RectTransform& rectTransform() const { return RectTransform::Of(gameObject()); }
    [[nodiscard]] const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    [[nodiscard]] float GetTotalMinSize(int axis) const { return m_totalMin[static_cast<std::size_t>(axis)]; }
    [[nodiscard]] float GetTotalPreferredSize(int axis) const {
        return m_totalPreferred[static_cast<std::size_t>(axis)];
    }
    [[nodiscard]] float GetTotalFlexibleSize(int axis) const { return m_totalFlexible[static_cast<std::size_t>(axis)]; }

    // Where content of `requiredSpaceWithoutPadding` starts on `axis`,
    // measured from the left or the top edge.
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    [[nodiscard]] float GetAlignmentOnAxis(int axis) const;
    // Places the child `position` from the left or top edge, keeping (or
    // setting to `size`) its size on that axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

    void SetDirty();
    template <class T>
    void SetProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    struct ChildState {
        const Transform* transform;
        bool active;
        bool operator==(const ChildState&) const = default;
    };
    void TakeChildSnapshot(std::vector<ChildState>& into) const;

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_rectChildren;  // valid during one layout rebuild
    std::array<float, 2> m_totalMin{};
    std::array<float, 2> m_totalPreferred{};
    std::array<float, 2> m_totalFlexible{};
    std::vector<ChildState> m_children;
    std::vector<ChildState> m_childrenNow;  // kept for its storage
};

}  // namespace Engine::UI
