#pragma once

#include <string_view>

namespace Engine {
class Component;
}

namespace QModules::Buttons::detail {

// Warns that `feedback` found no `part` (an animator, an audio source, a
// stylizer) on its button's object; the feedback then does nothing.
void ReportMissingPart(const Engine::Component& feedback, std::string_view feedbackType, std::string_view part);

}  // namespace QModules::Buttons::detail
