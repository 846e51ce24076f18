#pragma once
// CompositionStyleFeedback: switches the button's CompositionStylizer to the
// CompositionStyle of each button event that has one (see AStyleFeedback).

#include <utility>

#include "buttons/AStyleFeedback.h"
#include "buttons/CompositionStyle.h"

namespace QModules::Buttons {

class CompositionStyleFeedback final : public AStyleFeedback<CompositionStyle> {
public:
    explicit CompositionStyleFeedback(FeedbackReactions<StylePtr> reactions, bool isEnabled = true)
        : AStyleFeedback(std::move(reactions), isEnabled) {}
};

}  // namespace QModules::Buttons
