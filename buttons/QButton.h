#pragma once
// QButton: the gesture recogniser behind every interactive control. It turns
// press, hold and release into the events press, release, tap, double tap and
// long press, and keeps the button's state with an optional press limit.
//
// It knows nothing of pointers or frames: its owner (QButtonUI, the back key)
// calls Press with the real time of the press, KeepPressing once per frame of
// the hold with the frame's real duration, and Release or Cancel at the end.
// An operation called in a state that does not allow it does nothing.
//
//   Press        ENABLED -> PRESSED; raises OnPress. A press that starts
//                within multiPressDelay of the previous press's start (the
//                edge included) continues a series: timesPressed counts up.
//   KeepPressing PRESSED; raises OnPress again, adds the duration, and raises
//                OnLongPress once when the hold passes longPressTime -- but
//                only while the long-press event has more than one listener.
//                QButtonUI always listens itself (its feedbacks), so a hold is
//                a long press only when someone else listens too.
//   Release      PRESSED -> ENABLED (EXPIRED when the limit is used up);
//                raises OnRelease, then OnTap unless the press became a long
//                press, and OnDoubleTap on the second press of a series.
//   Cancel       PRESSED -> ENABLED or EXPIRED, without events.
//
// A press counts against the limit when it starts, so a cancelled press uses
// up its place too. Listeners run on the main thread inside these calls; they
// may call any operation of the button (a nested call sees the state the
// outer call has reached). Listeners are borrowed (see Engine::UI::UIEvent).

#include "buttons/EQButtonState.h"
#include "buttons/EventData.h"
#include "engine/ui/UIEvent.h"

namespace QModules::Buttons {

using QButtonEvent = Engine::UI::UIEvent<const EventData&>;

class QButton {
public:
    static constexpr float kDefaultMultiPressDelay = 0.3f;
    static constexpr float kDefaultLongPressTime = 1.0f;

    QButton() = default;
    // Negative times count as 0.
    QButton(float multiPressDelay, float longPressTime);
    QButton(const QButton&) = delete;
    QButton& operator=(const QButton&) = delete;

    [[nodiscard]] EQButtonState state() const { return m_state; }
    // Presses since creation or the last ResetPressCount.
    [[nodiscard]] int pressCount() const { return m_pressCount; }
    [[nodiscard]] float multiPressDelay() const { return m_multiPressDelay; }
    [[nodiscard]] float longPressTime() const { return m_longPressTime; }
    // 0 or less: no limit.
    [[nodiscard]] int pressLimit() const { return m_pressLimit; }

    // Listeners wired in the content and added at run time alike.
    [[nodiscard]] QButtonEvent& OnPress() { return m_onPress; }
    [[nodiscard]] QButtonEvent& OnRelease() { return m_onRelease; }
    [[nodiscard]] Engine::UI::UIEvent<>& OnTap() { return m_onTap; }
    [[nodiscard]] Engine::UI::UIEvent<>& OnDoubleTap() { return m_onDoubleTap; }
    [[nodiscard]] Engine::UI::UIEvent<>& OnLongPress() { return m_onLongPress; }

    // `time`: real time in seconds since start.
    void Press(float time);
    // `duration`: real seconds since the previous call (or the press).
    void KeepPressing(float duration);
    void Release();
    void Cancel();
    void Enable();
    void Disable();

    // Counts presses against a new limit from now on; the state stays as it
    // is (an expired button stays expired until the count is reset).
    void SetPressLimit(int pressLimit);
    void RemovePressLimit();
    void ResetPressCount();

private:
    void SetExpiredOrEnabled();
    void HandleLongPress();
    void HandleTaps();
    void EnableIfExpired();

    float m_multiPressDelay = kDefaultMultiPressDelay;
    float m_longPressTime = kDefaultLongPressTime;
    int m_pressLimit = 0;
    QButtonEvent m_onPress;
    QButtonEvent m_onRelease;
    Engine::UI::UIEvent<> m_onTap;
    Engine::UI::UIEvent<> m_onDoubleTap;
    Engine::UI::UIEvent<> m_onLongPress;
    EventData m_eventData;
    int m_pressCountSinceLastPressLimitWasSet = 0;
    int m_pressCount = 0;
    EQButtonState m_state = EQButtonState::ENABLED;
};

}  // namespace QModules::Buttons
