#pragma once
// VibrationFeedback: the device's default vibration for each button event
// whose reaction is true (see Engine::Haptics::Haptics::DefaultVibration).
//
// An optional gate is asked at each such event whether vibrations may play
// now -- the player's own setting, for one; without a gate they always may.

#include <functional>

#include "buttons/AFeedback.h"

namespace QModules::Buttons {

class VibrationFeedback final : public AFeedback<bool> {
public:
    using Gate = std::function<bool()>;

    explicit VibrationFeedback(FeedbackReactions<bool> reactions, bool isEnabled = true, Gate gate = {});

    void DoFeedback(const bool& vibrate) override;

private:
    Gate m_gate;
};

}  // namespace QModules::Buttons
