#pragma once
// RoundingStyleFeedback: switches the button's RoundingStylizer to the
// RoundingStyle of each button event that has one (see AStyleFeedback).

#include <utility>

#include "buttons/AStyleFeedback.h"
#include "buttons/RoundingStyle.h"

namespace QModules::Buttons {

class RoundingStyleFeedback final : public AStyleFeedback<RoundingStyle> {
public:
    explicit RoundingStyleFeedback(FeedbackReactions<StylePtr> reactions, bool isEnabled = true)
        : AStyleFeedback(std::move(reactions), isEnabled) {}
};

}  // namespace QModules::Buttons
