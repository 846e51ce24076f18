#pragma once
// LayoutMaxSize: a layout element that caps the preferred size the layout
// sees for its object at maxWidth and maxHeight (layout units; -1: no cap,
// and then no preferred size of its own on that axis). The content's own
// preferred size (the other layout elements on the object, a layout group,
// a text) is measured first; the cap is the smaller of that and the maximum.
// The cap is worked out again whenever the layout asks for its inputs and
// whenever the rectangle changes size.

#include "engine/ui/LayoutElement.h"

namespace GameTemplate::UI::Components {

class LayoutMaxSize final : public Engine::UI::LayoutElement {
public:
    [[nodiscard]] int maxWidth() const { return m_maxWidth; }
    void maxWidth(int value);
    [[nodiscard]] int maxHeight() const { return m_maxHeight; }
    void maxHeight(int value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void OnRectTransformDimensionsChange() override;

    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float preferredHeight() const override;

private:
    void ApplyCaps();

    int m_maxWidth = -1;
    int m_maxHeight = -1;
    // While set, the element states no preferred size, so measuring the
    // object sees the content's own.
    bool m_measuring = false;
};

}  // namespace GameTemplate::UI::Components
