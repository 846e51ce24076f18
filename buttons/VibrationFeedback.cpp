/*
 * Plays the default vibration when the event's reaction is true and the gate, if set, agrees.
 */
#include "buttons/VibrationFeedback.h"

#include <utility>

#include "engine/haptics/Haptics.h"

namespace QModules::Buttons {

VibrationFeedback::VibrationFeedback(FeedbackReactions<bool> reactions, bool isEnabled, Gate gate)
    : AFeedback(reactions, isEnabled), m_gate(std::move(gate)) {}

void VibrationFeedback::DoFeedback(const bool& vibrate) {
    // The gate is tested before the call because calling an empty std::function throws.
    if (vibrate && (!m_gate || m_gate())) Engine::Haptics::Haptics::DefaultVibration();
}

}  // namespace QModules::Buttons
