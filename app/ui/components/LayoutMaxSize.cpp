/*
 * Keeps the inherited preferred size equal to the content's measured size, limited by the two
 * maxima. The maximum setters only mark the layout dirty; ApplyCaps does the measuring, during
 * both layout input passes and on a change of the rectangle.
 */
#include "app/ui/components/LayoutMaxSize.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace GameTemplate::UI::Components {
namespace {

constexpr float kNoPreference = -1.0f;

}  // namespace

void LayoutMaxSize::maxWidth(int value) {
    if (m_maxWidth == value) return;
    m_maxWidth = value;
    SetDirty();
}

void LayoutMaxSize::maxHeight(int value) {
    if (m_maxHeight == value) return;
    m_maxHeight = value;
    SetDirty();
}

void LayoutMaxSize::CalculateLayoutInputHorizontal() {
    LayoutElement::CalculateLayoutInputHorizontal();
    ApplyCaps();
}

void LayoutMaxSize::CalculateLayoutInputVertical() {
    LayoutElement::CalculateLayoutInputVertical();
    ApplyCaps();
}

void LayoutMaxSize::OnRectTransformDimensionsChange() {
    LayoutElement::OnRectTransformDimensionsChange();
    ApplyCaps();
}

// While ApplyCaps measures, this answers -1. Otherwise the cap stored last time could count as
// content, and content shrinking from 80 to 50 could stay at 80.
float LayoutMaxSize::preferredWidth() const { return m_measuring ? kNoPreference : LayoutElement::preferredWidth(); }

float LayoutMaxSize::preferredHeight() const {
    return m_measuring ? kNoPreference : LayoutElement::preferredHeight();
}

void LayoutMaxSize::ApplyCaps() {
    const Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Of(gameObject());
    m_measuring = true;
    const auto capped = [](float measured, int maximum) {
        // With a maximum of 200, content of 350 gives 200 and content of 120 gives 120. A maximum
        // of 0 is a real cap and gives 0; a negative one gives -1.
        return maximum >= 0 ? std::min(measured, static_cast<float>(maximum)) : kNoPreference;
    };
    const float width = capped(Engine::UI::LayoutUtility::GetPreferredWidth(rect), m_maxWidth);
    const float height = capped(Engine::UI::LayoutUtility::GetPreferredHeight(rect), m_maxHeight);
    // Cleared only after both axes are measured, and before the results are stored, so that the
    // getters report stored values again.
    m_measuring = false;
    // The setters queue the layout only when a value really changes.
    LayoutElement::preferredWidth(width);
    LayoutElement::preferredHeight(height);
}

}  // namespace GameTemplate::UI::Components
