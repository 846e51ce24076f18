#pragma once
// VibrationFeedback: the device's default vibration for each button event
// whose reaction is true (see Engine::Haptics::Haptics::DefaultVibration).

#include "buttons/AFeedback.h"

namespace QModules::Buttons {

class VibrationFeedback final : public AFeedback<bool> {
public:
    explicit VibrationFeedback(FeedbackReactions<bool> reactions, bool isEnabled = true);

    void DoFeedback(const bool& vibrate) override;
};

}  // namespace QModules::Buttons
