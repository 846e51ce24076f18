/*
 * A state machine in which each gesture call checks the state, updates the data and only then
 * raises its events. Because the state is already changed when listeners run, a listener that
 * calls back into the button meets the new state. The event data is one shared member that carries
 * over from press to press, which is how a series is recognised.
 */
#include "buttons/QButton.h"

#include <algorithm>

namespace QModules::Buttons {

QButton::QButton(float multiPressDelay, float longPressTime)
    : m_multiPressDelay(std::max(0.0f, multiPressDelay)), m_longPressTime(std::max(0.0f, longPressTime)) {}

void QButton::SetExpiredOrEnabled() {
    // Equality is enough: the press that reaches the limit leads here before another can start,
    // and changing the limit zeroes the count.
    const bool limitUsedUp = m_pressLimit > 0 && m_pressCountSinceLastPressLimitWasSet == m_pressLimit;
    m_state = limitUsedUp ? EQButtonState::EXPIRED : EQButtonState::ENABLED;
}

void QButton::Press(float time) {
    if (m_state != EQButtonState::ENABLED) return;
    // The window runs from start to start. With a delay of 0.3, presses at 10.0, 10.2 and 10.4
    // count 1, 2 and 3.
    const bool startsSeries = m_eventData.lastPressStartTime + m_multiPressDelay < time;
    m_eventData.timesPressed = startsSeries ? 1 : m_eventData.timesPressed + 1;
    m_eventData.lastPressDuration = 0.0f;
    m_eventData.lastPressStartTime = time;
    m_eventData.longPressHasBeenInvoked = false;
    ++m_pressCountSinceLastPressLimitWasSet;
    ++m_pressCount;
    m_state = EQButtonState::PRESSED;
    m_onPress.Invoke(m_eventData);
}

void QButton::KeepPressing(float duration) {
    if (m_state != EQButtonState::PRESSED) return;
    // Raised before the duration is added, so the first call of a hold reports 0 seconds.
    m_onPress.Invoke(m_eventData);
    m_eventData.lastPressDuration += duration;
    HandleLongPress();
}

void QButton::HandleLongPress() {
    if (m_eventData.longPressHasBeenInvoked || !(m_eventData.lastPressDuration > m_longPressTime)) return;
    // Returning before the flag is set keeps the hold an ordinary press, so its release still
    // taps.
    if (m_onLongPress.listenerCount() <= 1) return;
    m_eventData.longPressHasBeenInvoked = true;
    m_onLongPress.Invoke();
}

void QButton::Release() {
    if (m_state != EQButtonState::PRESSED) return;
    SetExpiredOrEnabled();
    m_onRelease.Invoke(m_eventData);
    HandleTaps();
}

void QButton::HandleTaps() {
    if (m_eventData.longPressHasBeenInvoked) return;
    // Read before the tap: a tap listener may start the next press.
    const bool secondOfSeries = m_eventData.timesPressed == 2;
    m_onTap.Invoke();
    if (secondOfSeries) m_onDoubleTap.Invoke();
}

void QButton::Cancel() {
    if (m_state != EQButtonState::PRESSED) return;
    // Clearing the data also ends the series; the next press counts as the first.
    m_eventData.Reset();
    SetExpiredOrEnabled();
}

void QButton::Enable() {
    if (m_state != EQButtonState::DISABLED) return;
    m_eventData.Reset();
    // A button whose limit was used up comes back as EXPIRED, not ENABLED.
    SetExpiredOrEnabled();
}

// Ends a held press silently, since Release and Cancel then do nothing.
void QButton::Disable() { m_state = EQButtonState::DISABLED; }

void QButton::SetPressLimit(int pressLimit) {
    m_pressLimit = pressLimit;
    m_pressCountSinceLastPressLimitWasSet = 0;
}

void QButton::RemovePressLimit() {
    m_pressLimit = 0;
    m_pressCountSinceLastPressLimitWasSet = 0;
    EnableIfExpired();
}

void QButton::ResetPressCount() {
    m_pressCount = 0;
    m_pressCountSinceLastPressLimitWasSet = 0;
    EnableIfExpired();
}

void QButton::EnableIfExpired() {
    // A disabled or currently pressed button keeps its state.
    if (m_state == EQButtonState::EXPIRED) m_state = EQButtonState::ENABLED;
}

}  // namespace QModules::Buttons
