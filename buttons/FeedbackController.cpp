/*
 * Fans each button event out to a fixed list of weakly held feedbacks. The constructor fills the
 * list, and every public event method then goes through DoForeachFeedback, which alone decides who
 * is called and contains failures. The list does not change after construction, so a feedback may
 * be destroyed during a round without upsetting the loop.
 */
#include "buttons/FeedbackController.h"

#include <exception>

#include "buttons/QButtonUI.h"
#include "engine/core/Log.h"

namespace QModules::Buttons {

FeedbackController::FeedbackController(QButtonUI& button) {
    for (AFeedback<>* feedback : button.gameObject().GetComponents<AFeedback<>>()) {
        m_allFeedback.emplace_back(feedback);
    }
    // Initialisation uses the same guarded loop as the events, so one feedback that throws here
    // neither aborts construction nor keeps the rest from being initialised.
    DoForeachFeedback([&button](AFeedback<>& feedback) { feedback.Initialize(button); });
}

void FeedbackController::DoForeachFeedback(const std::function<void(AFeedback<>&)>& action) const {
    for (const Engine::WeakRef<AFeedback<>>& feedback : m_allFeedback) {
        // Tested just before each call, so a feedback that an earlier one destroyed or switched
        // off in this round is skipped.
        if (!feedback || !feedback->isEnabled()) continue;
        // One failing feedback must not silence the others.
        try {
            action(*feedback);
        } catch (...) {
            Engine::Log::Exception(std::current_exception(), feedback.get());
        }
    }
}

void FeedbackController::OnButtonPressed() {
    DoForeachFeedback([](AFeedback<>& f) { f.OnButtonPressed(); });
}
void FeedbackController::OnButtonReleased() {
    DoForeachFeedback([](AFeedback<>& f) { f.OnButtonReleased(); });
}
void FeedbackController::OnButtonTapped() {
    DoForeachFeedback([](AFeedback<>& f) { f.OnButtonTapped(); });
}
void FeedbackController::OnButtonDoubleTapped() {
    DoForeachFeedback([](AFeedback<>& f) { f.OnButtonDoubleTapped(); });
}
void FeedbackController::OnButtonLongPressed() {
    DoForeachFeedback([](AFeedback<>& f) { f.OnButtonLongPressed(); });
}
void FeedbackController::OnButtonEnabled() {
    DoForeachFeedback([](AFeedback<>& f) { f.OnButtonEnabled(); });
}
void FeedbackController::OnButtonDisabled() {
    DoForeachFeedback([](AFeedback<>& f) { f.OnButtonDisabled(); });
}
void FeedbackController::OnButtonExpired() {
    DoForeachFeedback([](AFeedback<>& f) { f.OnButtonExpired(); });
}

}  // namespace QModules::Buttons
