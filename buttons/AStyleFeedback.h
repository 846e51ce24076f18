#pragma once
// AStyleFeedback<T>: a feedback that switches the look of a button through
// the AStylizer<T> on the button's object, and brings back the button's
// default look when it is released or enabled.
//
// The default look is the stylizer's style when the button initialises the
// feedback, and afterwards any style written to the stylizer from elsewhere
// (the game, another feedback, the restore itself). A style the feedback
// writes itself does not become the default. The release and enable
// reactions are not used: those two events always restore the default.
//
// The feedback stays subscribed to its stylizer until it is destroyed.
// Without a stylizer on the button's object it warns once and does nothing.

#include <memory>
#include <utility>

#include "buttons/AFeedback.h"
#include "buttons/detail/MissingPart.h"
#include "engine/core/Object.h"
#include "styles/AStylizer.h"

namespace QModules::Buttons {

template <class T>
class AStyleFeedback : public AFeedback<std::shared_ptr<const T>> {
public:
    using StylePtr = std::shared_ptr<const T>;

    void OnInitialized() override {
        m_stylizer = this->template GetComponent<Stylizer::AStylizer<T>>();
        if (!m_stylizer) {
            detail::ReportMissingPart(*this, "A style feedback", "stylizer of its style");
            return;
        }
        m_defaultStyle = m_stylizer->style();
        m_stylizer->OnStyleChanged().template AddListener<&AStyleFeedback::OnStyleChanged>(*this);
    }

    void OnButtonReleased() override { RestoreDefaultStyle(); }
    void OnButtonEnabled() override { RestoreDefaultStyle(); }

    void DoFeedback(const StylePtr& style) override {
        if (!style || !m_stylizer) return;
        m_ignoreStyleChange = true;
        try {
            m_stylizer->style(style);
        } catch (...) {
            m_ignoreStyleChange = false;
            throw;
        }
        m_ignoreStyleChange = false;
    }

protected:
    explicit AStyleFeedback(FeedbackReactions<StylePtr> reactions, bool isEnabled = true)
        : AFeedback<StylePtr>(std::move(reactions), isEnabled) {}

    void OnDestroy() override {
        if (m_stylizer) m_stylizer->OnStyleChanged().template RemoveListener<&AStyleFeedback::OnStyleChanged>(*this);
    }

private:
    void OnStyleChanged() {
        if (!m_ignoreStyleChange) m_defaultStyle = m_stylizer->style();
    }

    void RestoreDefaultStyle() {
        if (m_stylizer) m_stylizer->style(m_defaultStyle);
    }

    Engine::WeakRef<Stylizer::AStylizer<T>> m_stylizer;
    StylePtr m_defaultStyle;
    bool m_ignoreStyleChange = false;
};

}  // namespace QModules::Buttons
