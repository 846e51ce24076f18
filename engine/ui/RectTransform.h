#pragma once
// RectTransform: the layout rectangle of an interface object.
//
// The rectangle is placed in the parent's rectangle (the parent object's
// RectTransform; none counts as an empty rectangle at the parent's origin):
// anchorMin and anchorMax are fractions of the parent rectangle, sizeDelta
// is how much larger than the span between the anchors the rectangle is,
// pivot is the rectangle's own origin as a fraction of its size, and
// anchoredPosition is the pivot's offset from the anchor reference point
// (the anchors blended by the pivot). rect() is in the object's local space,
// relative to the pivot.
//
// Relation to the Transform: the Transform stays the hierarchy and the
// truth for rotation, scale and depth; the RectTransform drives its
// localPosition x and y to the pivot's place in the parent rectangle. So
// parenting, world positions and scale tweens keep working through the
// Transform. A localPosition written directly (a move tween, code that puts
// an object at a screen point) is taken over into anchoredPosition the next
// time the rectangle is read, and kept relative to the anchors from then on.
//
// Interface world space is screen pixels, origin bottom left, y up: the root
// canvas maps its units to pixels through its scale (see Canvas).
//
// A change reaches the children's rectangles and Transforms at once. Every
// read also checks the parent (identity and the version of its rectangle),
// and the canvas update checks every rectangle under a canvas whose
// transform changed (moved, re-parented, activated, its components changed)
// once per frame before layout and drawing, so re-parenting through
// Transform::SetParent needs no extra call. Whenever the rectangle's size changes, the enabled
// components on the object that implement IRectTransformListener are told;
// they may change rectangles from the notification.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/detail/Affine2D.h"

namespace Engine::UI {

enum class RectAxis : int { Horizontal = 0, Vertical = 1 };
enum class RectEdge : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class IRectTransformListener {
public:
    virtual ~IRectTransformListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

class RectTransform final : public Component {
public:
    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    [[nodiscard]] Vector2 anchorMin() const { return m_anchorMin; }
    void anchorMin(Vector2 value);
    [[nodiscard]] Vector2 anchorMax() const { return m_anchorMax; }
    void anchorMax(Vector2 value);
    [[nodiscard]] Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 value);
    [[nodiscard]] Vector2 sizeDelta() const { return m_sizeDelta; }
    void sizeDelta(Vector2 value);
    [[nodiscard]] Vector2 pivot() const { return m_pivot; }
    void pivot(Vector2 value);
    // The lower-left and upper-right corners relative to their anchors.
    [[nodiscard]] Vector2 offsetMin() const;
    void offsetMin(Vector2 value);
    [[nodiscard]] Vector2 offsetMax() const;
    void offsetMax(Vector2 value);

    [[nodiscard]] Rect rect() const;
    // Bottom left, top left, top right, bottom right.
    [[nodiscard]] std::array<Vector3, 4> GetLocalCorners() const;
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;

    // Keeps the anchors and sets sizeDelta so the rectangle is `size` long.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the axis to one edge of the parent, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The parent object's RectTransform, if any.
    [[nodiscard]] RectTransform* parentRect() const;
    // From local rectangle space to interface world space (screen pixels, y up).
    [[nodiscard]] detail::Affine2D localToWorld() const;
    // A screen point (pixels, y up) in local rectangle space; none when the
    // object is flattened (a zero scale), which no point can hit.
    [[nodiscard]] std::optional<Vector2> ScreenPointToLocal(Vector2 screenPoint) const;
    [[nodiscard]] bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Brings the rectangle up to date with its parent now.
    void Refresh() const { Validate(); }
    // The same for a walk down the hierarchy that has just refreshed the
    // parent: the parent's own parents are not checked again.
    void RefreshBelowRefreshedParent() const { Validate(false); }

private:
    template <class Change>
    void Modify(Change&& change);
    void Validate(bool withParents = true) const;
    void Recalculate(const RectTransform* parent) const;
    void NotifyDimensionsChanged() const;

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Vector2 m_pivot{0.5f, 0.5f};

    // Derived state, brought up to date by Validate.
    mutable Vector2 m_anchoredPosition;
    mutable Vector2 m_drivenPosition;  // the localPosition last written
    mutable Rect m_rect;
    mutable std::uint64_t m_version = 0;  // grows when m_rect changes
    mutable const Transform* m_parentTransform = nullptr;
    mutable WeakRef<RectTransform> m_parent;
    mutable bool m_hadParentRect = false;
    mutable std::uint64_t m_parentVersion = 0;
    mutable bool m_dirty = true;
    mutable bool m_calculated = false;
};

}  // namespace Engine::UI
