#pragma once
// AStylizer<T>: a component that holds one style of type T and pushes it into
// the graphics of its control.
//
// A stylizer never applies its stored style by itself (not when created, not
// when enabled): the look built into the content shows first. Only writing
// `style` applies one: the stylizer stores the value, then, unless it is
// none, calls ApplyStyle() and raises OnStyleChanged. Writing the same style
// again applies it again; writing none stores none and changes nothing on
// screen.
//
// OnStyleChanged listeners see `style` already set to the new value; they may
// write `style` again (the nested write applies and notifies before the
// outer notification goes on). Main thread only.

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"
#include "styles/AStyle.h"

namespace QModules::Stylizer {

template <class T>
class AStylizer : public Engine::Component {
    static_assert(std::is_base_of_v<AStyle, T>, "a stylizer shows a style deriving from AStyle");

public:
    using StylePtr = std::shared_ptr<const T>;

    [[nodiscard]] const StylePtr& style() const { return m_style; }
    void style(StylePtr value) {
        m_style = std::move(value);
        OnStyleChangedMethod();
    }

    // Raised after a style was applied.
    [[nodiscard]] Engine::UI::UIEvent<>& OnStyleChanged() { return m_onStyleChanged; }

    // Writes the current style into the control's graphics; called only with
    // a style set.
    virtual void ApplyStyle() = 0;

protected:
    // `style` is what the content stored; it is not applied.
    explicit AStylizer(StylePtr style = nullptr) : m_style(std::move(style)) {}

private:
    void OnStyleChangedMethod() {
        if (!m_style) return;
        ApplyStyle();
        m_onStyleChanged.Invoke();
    }

    StylePtr m_style;
    Engine::UI::UIEvent<> m_onStyleChanged;
};

}  // namespace QModules::Stylizer
