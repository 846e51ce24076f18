#include "buttons/VibrationFeedback.h"

#include "engine/haptics/Haptics.h"

namespace QModules::Buttons {

VibrationFeedback::VibrationFeedback(FeedbackReactions<bool> reactions, bool isEnabled)
    : AFeedback(reactions, isEnabled) {}

void VibrationFeedback::DoFeedback(const bool& vibrate) {
    if (vibrate) Engine::Haptics::Haptics::DefaultVibration();
}

}  // namespace QModules::Buttons
