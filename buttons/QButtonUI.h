#pragma once
// QButtonUI: the interface component that feeds a QButton from pointer input
// and drives the button's feedbacks (the AFeedback components on its object,
// see FeedbackController).
//
// Pointer down presses the button, pointer up releases it (a drag that took
// the press away cancels it instead), and a pointer leaving a held button
// cancels the press one frame step later, without release or tap. Every
// frame of a hold feeds the button the frame's real duration, so gestures
// keep working while the game is paused (time scale 0).
//
// The button takes pointer input only while isInteractable(): it is neither
// EXPIRED nor DISABLED, the canvas groups above allow interaction, the
// buttons are not all locked (LockAll), and -- unless it supports multi-touch
// -- no other button is held. The held-button marker and the lock are shared
// by every button of the process; main thread only.
//
// The component needs a raycast-target graphic on its object (or below it)
// to be hit. Its feedbacks are collected once, when the component awakes:
// add them before it, or in the same creation batch (prefab). Disabling the
// component disables the button (disabled feedback); enabling it again
// enables the button (enabled feedback). A component that is created disabled
// shows its disabled feedback at once.

#include <memory>

#include "buttons/QButton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"

namespace QModules::Buttons {

class FeedbackController;

class QButtonUI final : public Engine::Component,
                        public Engine::UI::IPointerDownHandler,
                        public Engine::UI::IPointerUpHandler,
                        public Engine::UI::IPointerExitHandler,
                        public Engine::UI::ICanvasGroupListener {
public:
    // What the content sets.
    struct Settings {
        float multiPressDelay = QButton::kDefaultMultiPressDelay;
        float longPressTime = QButton::kDefaultLongPressTime;
        int pressLimit = 0;  // 0 or less: no limit
        // The back key may trigger this button (see BackButtonListener).
        bool respondToBackButton = false;
        // The button may be pressed while another button is held.
        bool supportMultiTouch = false;
    };

    QButtonUI();
    explicit QButtonUI(const Settings& settings);
    ~QButtonUI() override;

    [[nodiscard]] EQButtonState state() const { return m_button.state(); }
    [[nodiscard]] bool isInteractable() const;
    // The gesture recogniser itself: its events, press limit and counts.
    [[nodiscard]] QButton& button() { return m_button; }

    [[nodiscard]] QButtonEvent& OnPress() { return m_button.OnPress(); }
    [[nodiscard]] QButtonEvent& OnRelease() { return m_button.OnRelease(); }
    [[nodiscard]] Engine::UI::UIEvent<>& OnTap() { return m_button.OnTap(); }
    [[nodiscard]] Engine::UI::UIEvent<>& OnDoubleTap() { return m_button.OnDoubleTap(); }
    [[nodiscard]] Engine::UI::UIEvent<>& OnLongPress() { return m_button.OnLongPress(); }

    // Makes every button of the process non-interactable, or lets them be
    // again. A release that arrives while locked is ignored: the button
    // stays held until an exit or release is handled after unlocking.
    static void LockAll();
    static void UnlockAll();

    // A press by key (the focused button, see FocusScope): down, up and
    // cancel act as a pointer going down, up and leaving the button.
    void KeyDown();
    void KeyUp();
    void KeyCancel();

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnPointerExit(Engine::UI::PointerEventData& eventData) override;
    void OnCanvasGroupChanged() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void CheckIsInteractionGroupInteractable();
    void HandlePointerExit();
    void HandlePress();
    void HandleRelease(bool dragging);
    // Lets go of the held-button marker if this button holds it.
    void ClearCurrentlyPressed();
    void NotifyIfExpired();
    // The steps of switching the component off, also run at creation for a
    // component that starts disabled.
    void ApplyDisabled();
    void SubscribeFeedback();
    void UnsubscribeFeedback();

    bool m_respondToBackButton;
    bool m_supportMultiTouch;
    QButton m_button;
    std::unique_ptr<FeedbackController> m_feedbackController;
    bool m_isInteractionGroupInteractable = true;
    bool m_pointerExitedThisFrame = false;

    static Engine::WeakRef<QButtonUI> m_currentlyPressedButton;
    static bool m_allLocked;
};

}  // namespace QModules::Buttons
