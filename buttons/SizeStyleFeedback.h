#pragma once
// SizeStyleFeedback: switches the button's SizeStylizer to the
// SizeStyle of each button event that has one (see AStyleFeedback).

#include <utility>

#include "buttons/AStyleFeedback.h"
#include "buttons/SizeStyle.h"

namespace QModules::Buttons {

class SizeStyleFeedback final : public AStyleFeedback<SizeStyle> {
public:
    explicit SizeStyleFeedback(FeedbackReactions<StylePtr> reactions, bool isEnabled = true)
        : AStyleFeedback(std::move(reactions), isEnabled) {}
};

}  // namespace QModules::Buttons
