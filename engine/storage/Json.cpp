#include "engine/storage/Json.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/storage/DataError.h"

namespace Engine {

namespace {

// nlohmann's messages start with an id in brackets that helps nobody
// editing the file.
std::string_view WithoutExceptionId(std::string_view message) {
    if (message.starts_with("[json.exception.")) {
        if (const auto end = message.find("] "); end != std::string_view::npos) return message.substr(end + 2);
    }
    return message;
}

}  // namespace

Json ParseJson(std::string_view text, std::string_view sourceName) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw DataError(fmt::format("{}: {}", sourceName, WithoutExceptionId(error.what())));
    }
}

Json JsonFloat(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The double nearest to the float's shortest text prints as that text.
    // For a few floats (two of all 2^32) it narrows to the neighbouring float
    // by double rounding; those keep the exact, longer form.
    const std::string text = fmt::format("{}", value);
    double nearest = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), nearest);
    return static_cast<float>(nearest) == value ? nearest : static_cast<double>(value);
}

}  // namespace Engine
