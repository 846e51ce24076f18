#pragma once
// ColorStyleFeedback: switches the button's ColorStylizer to the
// ColorStyle of each button event that has one (see AStyleFeedback).

#include <utility>

#include "buttons/AStyleFeedback.h"
#include "buttons/ColorStyle.h"

namespace QModules::Buttons {

class ColorStyleFeedback final : public AStyleFeedback<ColorStyle> {
public:
    explicit ColorStyleFeedback(FeedbackReactions<StylePtr> reactions, bool isEnabled = true)
        : AStyleFeedback(std::move(reactions), isEnabled) {}
};

}  // namespace QModules::Buttons
