#include "analytics/AnalyticsValue.h"

#include <fmt/format.h>

namespace QModules::Analytics {

namespace {

struct TextForm {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool value) const { return std::string(BoolText(value)); }
    std::string operator()(const std::string& value) const { return value; }
    // fmt's "{}" ignores the locale and gives the shortest round-trip text.
    std::string operator()(auto number) const { return fmt::format("{}", number); }
};

}  // namespace

std::string_view BoolText(bool value) { return value ? "True" : "False"; }

std::string AnalyticsValue::ToText() const { return std::visit(TextForm{}, m_value); }

}  // namespace QModules::Analytics
