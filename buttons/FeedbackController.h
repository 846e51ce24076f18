#pragma once
// FeedbackController: forwards every event of one button to the feedbacks on
// the button's object.
//
// The feedbacks are collected once, at construction, in component order;
// those whose isEnabled() is set are initialised then and called for every
// event afterwards, in that order. Feedbacks added later are not seen; a
// feedback destroyed meanwhile is skipped. A feedback that throws is logged
// and the others are still called. Owned by its QButtonUI; main thread only.

#include <functional>
#include <vector>

#include "buttons/AFeedback.h"
#include "engine/core/Object.h"

namespace QModules::Buttons {

class QButtonUI;

class FeedbackController {
public:
    explicit FeedbackController(QButtonUI& button);
    FeedbackController(const FeedbackController&) = delete;
    FeedbackController& operator=(const FeedbackController&) = delete;

    void OnButtonPressed();
    void OnButtonReleased();
    void OnButtonTapped();
    void OnButtonDoubleTapped();
    void OnButtonLongPressed();
    void OnButtonEnabled();
    void OnButtonDisabled();
    void OnButtonExpired();

private:
    void DoForeachFeedback(const std::function<void(AFeedback<>&)>& action) const;

    std::vector<Engine::WeakRef<AFeedback<>>> m_allFeedback;
};

}  // namespace QModules::Buttons
