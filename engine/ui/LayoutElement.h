#pragma once
// LayoutElement: sizes stated by hand for the layout, overriding what the
// object's other elements (text, images, groups) state, since its priority
// (1) is higher than theirs (0). A negative size states nothing, so the
// others' value counts. ignoreLayout takes the object out of its parent's
// layout group.
//
// Subclasses may compute their sizes in CalculateLayoutInput* (called with
// the layout's passes) and react to OnRectTransformDimensionsChange; any
// setter that changes a value queues the layout around the element.

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer, public IRectTransformListener {
public:
    [[nodiscard]] bool ignoreLayout() const override { return m_ignoreLayout; }
    void ignoreLayout(bool value) { Set(m_ignoreLayout, value); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

    [[nodiscard]] float minWidth() const override { return m_minWidth; }
    void minWidth(float value) { Set(m_minWidth, value); }
    [[nodiscard]] float minHeight() const override { return m_minHeight; }
    void minHeight(float value) { Set(m_minHeight, value); }
    [[nodiscard]] float preferredWidth() const override { return m_preferredWidth; }
    void preferredWidth(float value) { Set(m_preferredWidth, value); }
    [[nodiscard]] float preferredHeight() const override { return m_preferredHeight; }
    void preferredHeight(float value) { Set(m_preferredHeight, value); }
    [[nodiscard]] float flexibleWidth() const override { return m_flexibleWidth; }
    void flexibleWidth(float value) { Set(m_flexibleWidth, value); }
    [[nodiscard]] float flexibleHeight() const override { return m_flexibleHeight; }
    void flexibleHeight(float value) { Set(m_flexibleHeight, value); }
    [[nodiscard]] int layoutPriority() const override { return m_layoutPriority; }
    void layoutPriority(int value) { Set(m_layoutPriority, value); }

    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void SetDirty();

private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    bool m_ignoreLayout = false;
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_flexibleHeight = -1.0f;
    int m_layoutPriority = 1;
};

}  // namespace Engine::UI
