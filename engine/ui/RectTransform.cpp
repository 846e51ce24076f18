/*
 * Computes a rectangle from its parent's and writes the pivot's place into the Transform. Setters
 * go through Modify, and reads of derived values go through Validate, which looks up the parent,
 * takes over a directly written position and calls Recalculate when something is stale. Staleness
 * is found by comparing the parent's m_version with the one last used. When its own rectangle
 * changes, Recalculate raises m_version, tells listeners of a new size and validates the children,
 * so a change runs down the hierarchy.
 */
#include "engine/ui/RectTransform.h"

#include "engine/render/WorldPoints.h"

namespace Engine::UI {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

template <class Change>
void RectTransform::Modify(Change&& change) {
    // Take over a directly written localPosition first, so the change
    // applies to the position the object really has.
    Validate();
    change();
    // Anchors, size and pivot have no change detection of their own, so the flag is what makes the
    // second Validate recalculate and pass the change on before the setter returns.
    m_dirty = true;
    Validate();
}

void RectTransform::anchorMin(Vector2 value) {
    Modify([&] { m_anchorMin = value; });
}

void RectTransform::anchorMax(Vector2 value) {
    Modify([&] { m_anchorMax = value; });
}

Vector2 RectTransform::anchoredPosition() const {
    Validate();
    return m_anchoredPosition;
}

void RectTransform::anchoredPosition(Vector2 value) {
    Modify([&] { m_anchoredPosition = value; });
}

void RectTransform::sizeDelta(Vector2 value) {
    Modify([&] { m_sizeDelta = value; });
}

void RectTransform::pivot(Vector2 value) {
    Modify([&] { m_pivot = value; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(m_sizeDelta, m_pivot); }

void RectTransform::offsetMin(Vector2 value) {
    Modify([&] {
        // Moves only the lower-left corner; the upper-right one stays. With size 100, pivot 0.5
        // and position 0, offsetMin is -50. Setting -40 gives shift 10, size 90 and position 5, so
        // the far corner is still at 5 + 45 = 50.
        const Vector2 shift = value - (m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot));
        m_sizeDelta -= shift;
        m_anchoredPosition += Vector2::Scale(shift, Vector2::one() - m_pivot);
    });
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot);
}

void RectTransform::offsetMax(Vector2 value) {
    Modify([&] {
        // The mirror case: the size grows by the shift and the position moves by the pivot's
        // share, which keeps the lower-left corner in place.
        const Vector2 shift = value - (m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot));
        m_sizeDelta += shift;
        m_anchoredPosition += Vector2::Scale(shift, m_pivot);
    });
}

Rect RectTransform::rect() const {
    Validate();
    return m_rect;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin()}, Vector3{r.xMin(), r.yMax()}, Vector3{r.xMax(), r.yMax()},
            Vector3{r.xMax(), r.yMin()}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) corner = transform().TransformPoint(corner);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
    Modify([&] {
        if (axis == RectAxis::Horizontal) {
            // The anchor span already supplies part of the length. In a parent 200 wide with
            // anchors 0 and 1, a size of 150 needs a sizeDelta of -50.
            m_sizeDelta.x = size - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
        } else {
            m_sizeDelta.y = size - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
        }
    });
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    Modify([&] {
        float& anchorLow = vertical ? m_anchorMin.y : m_anchorMin.x;
        float& anchorHigh = vertical ? m_anchorMax.y : m_anchorMax.x;
        anchorLow = anchorHigh = fromEnd ? 1.0f : 0.0f;
        (vertical ? m_sizeDelta.y : m_sizeDelta.x) = size;
        // The position is that of the pivot, not of the edge. For Top with inset 10, size 40 and
        // pivot 0.5 it is -10 - 20 = -30; for Bottom it is 10 + 20 = 30.
        const float pivot = vertical ? m_pivot.y : m_pivot.x;
        (vertical ? m_anchoredPosition.y : m_anchoredPosition.x) =
            fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    });
}

RectTransform* RectTransform::parentRect() const {
    Validate();
    return m_parent.get();
}

detail::Affine2D RectTransform::localToWorld() const {
    Validate();
    // Mapping the origin and the two unit points gives the whole affine map: the differences from
    // the origin are its axes, with rotation and scale included.
    const auto [zero, right, up] = Render::WorldPoints<3>(transform(), {Vector3{}, Vector3{1.0f, 0.0f}, Vector3{0.0f, 1.0f}});
    const Vector2 origin = zero;
    return {origin, Vector2(right) - origin, Vector2(up) - origin};
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
    const auto inverse = localToWorld().Inverse();
    if (!inverse) return std::nullopt;
    return inverse->Apply(screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const auto local = ScreenPointToLocal(screenPoint);
    if (!local) return false;
    const Rect r = rect();
    // Edges inclusive on both sides: a point on the border of two touching
    // rectangles hits both, and the topmost wins.
    return local->x >= r.xMin() && local->x <= r.xMax() && local->y >= r.yMin() && local->y <= r.yMax();
}

void RectTransform::Validate(bool withParents) const {
    const Transform* parentTransform = transform().parent();
    // An empty m_parent is looked up again on every call, so a RectTransform added to the same
    // parent object later is still found.
    if (parentTransform != m_parentTransform || !m_parent) {
        m_parentTransform = parentTransform;
        RectTransform* found = parentTransform ? parentTransform->gameObject().GetComponent<RectTransform>() : nullptr;
        // Once a parent rectangle has died, the weak reference and the new lookup can both be
        // null; m_hadParentRect is what still shows the loss.
        if (found != m_parent.get() || m_hadParentRect != (found != nullptr)) m_dirty = true;
        m_parent = found;
        m_hadParentRect = found != nullptr;
    }
    const RectTransform* parent = m_parent.get();
    if (parent != nullptr) {
        if (withParents) parent->Validate();
        // The parent was validated first, so its version is current here. With withParents false
        // the caller must have done that already.
        if (parent->m_version != m_parentVersion) m_dirty = true;
    }
    // Before the first calculation m_drivenPosition holds nothing written by this class, so a
    // difference from it would mean nothing. Later, a driven x of 10 overwritten with 25 adds 15
    // to anchoredPosition.x.
    if (m_calculated) {
        const Vector2 actual = transform().localPosition();
        if (actual != m_drivenPosition) {
            m_anchoredPosition += actual - m_drivenPosition;
            m_drivenPosition = actual;
        }
    }
    if (m_dirty) Recalculate(parent);
}

void RectTransform::Recalculate(const RectTransform* parent) const {
    const Rect parentRect = parent ? parent->m_rect : Rect{};
    m_parentVersion = parent ? parent->m_version : 0;
    const Vector2 low = parentRect.min() + Vector2::Scale(m_anchorMin, parentRect.size());
    const Vector2 high = parentRect.min() + Vector2::Scale(m_anchorMax, parentRect.size());
    const Vector2 size = high - low + m_sizeDelta;
    // The anchor reference point is blended by the pivot. For a parent spanning -100 to 100,
    // anchors 0 and 1, sizeDelta -20 and pivot 0.5, the size is 180 and the reference point is
    // -100 + 200 * 0.5 = 0.
    const Vector2 pivotPosition = low + Vector2::Scale(high - low, m_pivot) + m_anchoredPosition;

    const Vector3 local = transform().localPosition();
    transform().localPosition({pivotPosition.x, pivotPosition.y, local.z});
    m_drivenPosition = pivotPosition;
    // Cleared before listeners and children run, since both can call Validate on this object again
    // and would otherwise start another recalculation.
    m_dirty = false;

    const Rect updated{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    const bool firstTime = !m_calculated;
    m_calculated = true;
    // A pure move ends here. Children are placed relative to this pivot, so their local positions
    // stay valid and the version need not grow.
    if (updated == m_rect && !firstTime) return;
    // A pivot change alone alters m_rect but not its size: children are then updated while
    // listeners are not told.
    const bool resized = updated.size() != m_rect.size() || firstTime;
    m_rect = updated;
    ++m_version;
    if (resized) NotifyDimensionsChanged();
    // Children follow at once, so their Transforms are right for whoever
    // reads them next.
    for (const Transform* child : transform().children()) {
        if (const auto* rect = child->gameObject().GetComponent<RectTransform>()) rect->Validate();
    }
}

void RectTransform::NotifyDimensionsChanged() const {
    for (IRectTransformListener* listener : gameObject().GetComponents<IRectTransformListener>()) {
        // The listener interface knows nothing of being enabled, so that is asked of the component
        // behind it.
        const auto* component = dynamic_cast<const Component*>(listener);
        if (component != nullptr && component->isActiveAndEnabled()) listener->OnRectTransformDimensionsChange();
    }
}

}  // namespace Engine::UI
