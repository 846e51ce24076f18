#pragma once
// ContentSizeFitter: sizes its own rectangle to what its layout elements
// state (a label to its text, a popup to its content), per axis, keeping the
// anchors. It runs before the other layout controllers on its object, so a
// layout group there lays out in the fitted size.

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

class ContentSizeFitter final : public Component, public ILayoutSelfController, public IRectTransformListener {
public:
    enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    [[nodiscard]] FitMode horizontalFit() const { return m_horizontalFit; }
    void horizontalFit(FitMode value);
    [[nodiscard]] FitMode verticalFit() const { return m_verticalFit; }
    void verticalFit(FitMode value);

    void SetLayoutHorizontal() override { Fit(RectAxis::Horizontal, m_horizontalFit); }
    void SetLayoutVertical() override { Fit(RectAxis::Vertical, m_verticalFit); }

    void OnRectTransformDimensionsChange() override { SetDirty(); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;

private:
    void Fit(RectAxis axis, FitMode mode);
    void SetDirty();

    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};

}  // namespace Engine::UI
