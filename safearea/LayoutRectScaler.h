#pragma once
// LayoutRectScaler: scales a rectangle's contents while its footprint stays
// the parent's rectangle.
//
// With scale s the rectangle is anchored 1/s times the parent's size around
// the parent's centre and drawn at local scale (s, s, 1), so it covers the
// parent exactly while its contents (texts, rounded corners, strokes in
// local units) appear s times as large. The scaler drives the rectangle's
// anchors, size difference and local scale whenever the scale changes;
// s must be positive (content keeps it at 0.1 or more).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine::UI {
class RectTransform;
}

namespace QModules::UIGoodies {

class LayoutRectScaler final : public Engine::Component {
public:
    [[nodiscard]] float scale() const { return m_scale; }
    // A different value is stored and applied; the same value does nothing.
    void scale(float value);

    // Applies the stored scale to the rectangle now.
    void ApplyChanges();

private:
    [[nodiscard]] Engine::UI::RectTransform& layoutRect();

    float m_scale = 1.0f;
    Engine::WeakRef<Engine::UI::RectTransform> m_cachedLayoutRect;
};

}  // namespace QModules::UIGoodies
