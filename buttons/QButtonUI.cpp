/*
 * Turns pointer, key and canvas group callbacks into Press, KeepPressing, Release and Cancel calls
 * on the gesture recogniser, and tells the feedback controller about presses, releases and changes
 * of state. Presses, releases and exits each end in one Handle method, which first asks
 * isInteractable(). A pointer exit is only flagged, then settled by the next OnPointerUp or
 * Update, whichever comes first. Awake must run before the other lifecycle steps, because it
 * creates the controller they dereference.
 */
#include "buttons/QButtonUI.h"

#include "buttons/BackButtonListener.h"
#include "buttons/FeedbackController.h"
#include "engine/core/Runtime.h"

namespace QModules::Buttons {

// Set only by buttons without multi-touch support, so holding a multi-touch button does not block
// the others.
Engine::WeakRef<QButtonUI> QButtonUI::m_currentlyPressedButton;
bool QButtonUI::m_allLocked = false;

namespace {

// Real time, like the hold time fed in Update, so both keep running at time scale 0.
[[nodiscard]] float Now() { return static_cast<float>(Engine::Time::realtimeSinceStartup()); }

}  // namespace

QButtonUI::QButtonUI() : QButtonUI(Settings{}) {}

QButtonUI::QButtonUI(const Settings& settings)
    : m_respondToBackButton(settings.respondToBackButton),
      m_supportMultiTouch(settings.supportMultiTouch),
      m_button(settings.multiPressDelay, settings.longPressTime) {
    m_button.SetPressLimit(settings.pressLimit);
}

QButtonUI::~QButtonUI() = default;

bool QButtonUI::isInteractable() const {
    const EQButtonState state = m_button.state();
    if (state == EQButtonState::EXPIRED || state == EQButtonState::DISABLED) return false;
    if (!m_isInteractionGroupInteractable || m_allLocked) return false;
    // The holder itself must pass, or its own release and exit would be refused. While A is held,
    // B without multi-touch is refused and C with multi-touch is accepted.
    return m_supportMultiTouch || !m_currentlyPressedButton || m_currentlyPressedButton == this;
}

void QButtonUI::LockAll() { m_allLocked = true; }

void QButtonUI::UnlockAll() { m_allLocked = false; }

void QButtonUI::Awake() {
    CheckIsInteractionGroupInteractable();
    m_feedbackController = std::make_unique<FeedbackController>(*this);
    // Comes last because ApplyDisabled uses the controller created above.
    if (!enabled()) ApplyDisabled();
}

void QButtonUI::OnEnable() {
    // Groups do not tell inactive branches about their changes.
    CheckIsInteractionGroupInteractable();
    if (m_respondToBackButton) BackButtonListener::Push(m_button);
    SubscribeFeedback();
    // Any other state, EXPIRED included, is left as it is and gives no enabled feedback.
    if (m_button.state() == EQButtonState::DISABLED) {
        m_button.Enable();
        m_feedbackController->OnButtonEnabled();
    }
}

void QButtonUI::OnDisable() { ApplyDisabled(); }

void QButtonUI::ApplyDisabled() {
    if (m_respondToBackButton) BackButtonListener::Remove(m_button);
    // A button disabled while held must give up the marker here: once DISABLED, its later release
    // is refused and could not clear it.
    ClearCurrentlyPressed();
    UnsubscribeFeedback();
    m_button.Disable();
    m_feedbackController->OnButtonDisabled();
}

// Must name the same three pairs as UnsubscribeFeedback, so that each disable takes back what the
// enable added. Presses and releases are not subscribed: the Handle methods report them directly.
void QButtonUI::SubscribeFeedback() {
    FeedbackController& controller = *m_feedbackController;
    m_button.OnTap().AddListener<&FeedbackController::OnButtonTapped>(controller);
    m_button.OnDoubleTap().AddListener<&FeedbackController::OnButtonDoubleTapped>(controller);
    m_button.OnLongPress().AddListener<&FeedbackController::OnButtonLongPressed>(controller);
}

void QButtonUI::UnsubscribeFeedback() {
    FeedbackController& controller = *m_feedbackController;
    m_button.OnTap().RemoveListener<&FeedbackController::OnButtonTapped>(controller);
    m_button.OnDoubleTap().RemoveListener<&FeedbackController::OnButtonDoubleTapped>(controller);
    m_button.OnLongPress().RemoveListener<&FeedbackController::OnButtonLongPressed>(controller);
}

void QButtonUI::CheckIsInteractionGroupInteractable() {
    // Cached so that isInteractable() need not ask the canvas groups on every call.
    m_isInteractionGroupInteractable = Engine::UI::CanvasGroup::IsInteractable(gameObject());
}

void QButtonUI::OnCanvasGroupChanged() { CheckIsInteractionGroupInteractable(); }

void QButtonUI::ClearCurrentlyPressed() {
    if (m_currentlyPressedButton == this) m_currentlyPressedButton = nullptr;
}

void QButtonUI::NotifyIfExpired() {
    // Once EXPIRED, the button fails isInteractable(), so the handlers return before they get here
    // again and the feedback is not repeated.
    if (m_button.state() == EQButtonState::EXPIRED) m_feedbackController->OnButtonExpired();
}

void QButtonUI::KeyDown() { HandlePress(); }

void QButtonUI::KeyUp() { HandleRelease(false); }

void QButtonUI::KeyCancel() { HandlePointerExit(); }

void QButtonUI::OnPointerDown(Engine::UI::PointerEventData& /*eventData*/) { HandlePress(); }

void QButtonUI::HandlePress() {
    if (!isInteractable()) return;
    // The marker is taken before Press, so listeners run by the press already find the other
    // single-touch buttons blocked.
    if (!m_supportMultiTouch) m_currentlyPressedButton = this;
    // An exit reported before this press belonged to the press before.
    m_pointerExitedThisFrame = false;
    m_button.Press(Now());
    m_feedbackController->OnButtonPressed();
}

void QButtonUI::Update() {
    // The hold is fed before a pending exit cancels it, so the frame in which the pointer left
    // still counts.
    if (m_button.state() == EQButtonState::PRESSED) m_button.KeepPressing(Engine::Time::unscaledDeltaTime());
    if (m_pointerExitedThisFrame) {
        HandlePointerExit();
        m_pointerExitedThisFrame = false;
    }
}

// May be set while nothing is held; HandlePointerExit then finds no PRESSED state and does
// nothing.
void QButtonUI::OnPointerExit(Engine::UI::PointerEventData& /*eventData*/) { m_pointerExitedThisFrame = true; }

void QButtonUI::HandlePointerExit() {
    if (!isInteractable() || m_button.state() != EQButtonState::PRESSED) return;
    ClearCurrentlyPressed();
    m_feedbackController->OnButtonReleased();
    m_button.Cancel();
    NotifyIfExpired();
}

void QButtonUI::OnPointerUp(Engine::UI::PointerEventData& eventData) {
    // The pointer left the button before it was lifted, in the same frame: a
    // release outside the button is no tap.
    if (m_pointerExitedThisFrame) {
        HandlePointerExit();
        m_pointerExitedThisFrame = false;
        return;
    }
    HandleRelease(eventData.dragging);
}

void QButtonUI::HandleRelease(bool dragging) {
    if (!isInteractable() || m_button.state() != EQButtonState::PRESSED) return;
    // The marker goes before the release does, so a listener run by Release can already press
    // another button.
    ClearCurrentlyPressed();
    m_feedbackController->OnButtonReleased();
    if (dragging) {
        m_button.Cancel();
    } else {
        m_button.Release();
    }
    NotifyIfExpired();
}

}  // namespace QModules::Buttons
