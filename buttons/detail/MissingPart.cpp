/*
 * Builds a warning from the feedback's type, its object's name and the absent part, and passes the
 * component's address to the log along with the text.
 */
#include "buttons/detail/MissingPart.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace QModules::Buttons::detail {

void ReportMissingPart(const Engine::Component& feedback, std::string_view feedbackType, std::string_view part) {
    Engine::Log::Warning(fmt::format("{} on \"{}\" finds no {} on its object and does nothing", feedbackType,
                                     feedback.gameObject().name(), part),
                         &feedback);
}

}  // namespace QModules::Buttons::detail
