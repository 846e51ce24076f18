#pragma once
// SizeStylizer: scales a button's body and overlay by a SizeStyle's
// bodySize and its content by contentSize. A missing part is skipped.

#include "buttons/SizeStyle.h"
#include "engine/core/Object.h"
#include "safearea/LayoutRectScaler.h"
#include "styles/AStylizer.h"

namespace QModules::Buttons {

class SizeStylizer final : public Stylizer::AStylizer<SizeStyle> {
public:
    // The three size-controlled parts of a button, set by the content.
    struct Parts {
        Engine::WeakRef<UIGoodies::LayoutRectScaler> body;
        Engine::WeakRef<UIGoodies::LayoutRectScaler> overlay;
        Engine::WeakRef<UIGoodies::LayoutRectScaler> content;
    };

    explicit SizeStylizer(Parts parts, StylePtr style = nullptr);

    void ApplyStyle() override;

private:
    Engine::WeakRef<UIGoodies::LayoutRectScaler> m_body;
    Engine::WeakRef<UIGoodies::LayoutRectScaler> m_overlay;
    Engine::WeakRef<UIGoodies::LayoutRectScaler> m_content;
};

}  // namespace QModules::Buttons
