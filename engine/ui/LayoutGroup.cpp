/*
 * Shared groundwork for groups that place their children. The horizontal input pass collects the
 * children, subclasses store their totals per axis (0 horizontal, 1 vertical), and the placing
 * helpers turn those into insets from the left or top edge. Changes lead to SetDirty, which queues
 * a rebuild only while the group is active and enabled.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI {
namespace {

bool IgnoresLayout(const GameObject& object) {
    for (const ILayoutIgnorer* ignorer : object.GetComponents<ILayoutIgnorer>()) {
        const auto* component = dynamic_cast<const Component*>(ignorer);
        // A disabled ignorer has no say, while one that is not a component counts regardless.
        if ((component == nullptr || component->isActiveAndEnabled()) && ignorer->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace

void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_rectChildren.clear();
    for (const Transform* child : transform().children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeInHierarchy() || IgnoresLayout(object)) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) m_rectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    const auto i = static_cast<std::size_t>(axis);
    m_totalMin[i] = totalMin;
    m_totalPreferred[i] = totalPreferred;
    m_totalFlexible[i] = totalFlexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    const float available = axis == 0 ? rectTransform().rect().width : rectTransform().rect().height;
    // With a width of 200, padding of 10 on each side, content of 100 and centre alignment (0.5),
    // the surplus is 80 and the start is 10 + 40 = 50. Content that is too large makes the surplus
    // negative, so centred content overflows on both sides.
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    return static_cast<float>(axis == 0 ? m_padding.left : m_padding.top) + surplus * GetAlignmentOnAxis(axis);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(m_childAlignment) : VerticalAlignmentFromTop(m_childAlignment);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    const float size = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    SetChildAlongAxis(child, axis, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, position, size);
}

void LayoutGroup::OnDisable() {
    // No RectTransform is added here: while an object is destroyed its
    // components read as gone.
    if (RectTransform* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::LateUpdate() {
    // The engine has no notification for a changed child list, so compare.
    TakeChildSnapshot(m_childrenNow);
    // Order and active flags are compared too, so reordering or toggling a child also queues a
    // layout.
    if (m_childrenNow == m_children) return;
    // Swapping keeps both buffers' storage, so later frames rarely allocate.
    m_children.swap(m_childrenNow);
    SetDirty();
}

void LayoutGroup::TakeChildSnapshot(std::vector<ChildState>& into) const {
    into.clear();
    for (const Transform* child : transform().children()) into.push_back({child, child->gameObject().activeSelf()});
}

void LayoutGroup::SetDirty() {
    if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

}  // namespace Engine::UI
