#pragma once
// AFeedback: a component on a button's object that answers the button's
// events (a sound, an animation, a vibration, a change of style).
//
// AFeedback<> is the untyped base the FeedbackController talks to: one
// virtual operation per button event, each doing nothing by default.
// AFeedback<T> holds one reaction of type T per event, as the content set
// them, and turns every event into DoFeedback(reaction).
//
// A feedback whose isEnabled() is off when the button is created is never
// initialised nor called. `button` is set by the controller before
// OnInitialized and stays valid while the feedback is called: the button
// owns the controller that calls it. Main thread only.

#include <utility>

#include "engine/core/Component.h"

namespace QModules::Buttons {

class QButtonUI;

template <class T = void>
class AFeedback;

template <>
class AFeedback<void> : public Engine::Component {
public:
    [[nodiscard]] bool isEnabled() const { return m_isEnabled; }
    [[nodiscard]] QButtonUI* button() const { return m_button; }
    void button(QButtonUI* value) { m_button = value; }

    // Sets `button`, then OnInitialized().
    void Initialize(QButtonUI& button);

    virtual void OnInitialized() {}
    virtual void OnButtonPressed() {}
    virtual void OnButtonReleased() {}
    virtual void OnButtonTapped() {}
    virtual void OnButtonDoubleTapped() {}
    virtual void OnButtonLongPressed() {}
    virtual void OnButtonEnabled() {}
    virtual void OnButtonDisabled() {}
    virtual void OnButtonExpired() {}

protected:
    explicit AFeedback(bool isEnabled) : m_isEnabled(isEnabled) {}

private:
    bool m_isEnabled;
    QButtonUI* m_button = nullptr;
};

// The eight reactions of a feedback, one per button event; a
// default-constructed T means no reaction.
template <class T>
struct FeedbackReactions {
    T press{};
    T release{};
    T tap{};
    T doubleTap{};
    T longPress{};
    T enable{};
    T disable{};
    T expired{};
};

template <class T>
class AFeedback : public AFeedback<void> {
public:
    [[nodiscard]] const T& pressData() const { return m_onPress; }
    [[nodiscard]] const T& releaseData() const { return m_onRelease; }
    [[nodiscard]] const T& tapData() const { return m_onTap; }
    [[nodiscard]] const T& doubleTapData() const { return m_onDoubleTap; }
    [[nodiscard]] const T& longPressData() const { return m_onLongPress; }
    [[nodiscard]] const T& enableData() const { return m_onEnable; }
    [[nodiscard]] const T& disableData() const { return m_onDisable; }
    [[nodiscard]] const T& expiredData() const { return m_onExpired; }

    void OnButtonPressed() override { DoFeedback(m_onPress); }
    void OnButtonReleased() override { DoFeedback(m_onRelease); }
    void OnButtonTapped() override { DoFeedback(m_onTap); }
    void OnButtonDoubleTapped() override { DoFeedback(m_onDoubleTap); }
    void OnButtonLongPressed() override { DoFeedback(m_onLongPress); }
    void OnButtonEnabled() override { DoFeedback(m_onEnable); }
    void OnButtonDisabled() override { DoFeedback(m_onDisable); }
    void OnButtonExpired() override { DoFeedback(m_onExpired); }

    virtual void DoFeedback(const T& /*data*/) {}

protected:
    explicit AFeedback(FeedbackReactions<T> reactions, bool isEnabled = true)
        : AFeedback<void>(isEnabled),
          m_onPress(std::move(reactions.press)),
          m_onRelease(std::move(reactions.release)),
          m_onTap(std::move(reactions.tap)),
          m_onDoubleTap(std::move(reactions.doubleTap)),
          m_onLongPress(std::move(reactions.longPress)),
          m_onEnable(std::move(reactions.enable)),
          m_onDisable(std::move(reactions.disable)),
          m_onExpired(std::move(reactions.expired)) {}

private:
    T m_onPress;
    T m_onRelease;
    T m_onTap;
    T m_onDoubleTap;
    T m_onLongPress;
    T m_onEnable;
    T m_onDisable;
    T m_onExpired;
};

}  // namespace QModules::Buttons
