/*
 * Checks, compares and prints four side insets, treating each side on its own.
 */
#include "safearea/SafeAreaOffsets.h"

#include <cmath>

#include <fmt/format.h>

namespace QModules::SafeArea {

bool SafeAreaOffsets::IsValid() const {
    // Dividing by a zero factor turns a side of 0 into not-a-number, rejected here, but a side of
    // 5 into infinity, which passes.
    return !std::isnan(left) && !std::isnan(right) && !std::isnan(bottom) && !std::isnan(top);
}

bool SafeAreaOffsets::Equals(const SafeAreaOffsets& x, const SafeAreaOffsets& y) {
    using Engine::Mathf::Approximately;
    return Approximately(x.left, y.left) && Approximately(x.right, y.right) && Approximately(x.bottom, y.bottom) &&
           Approximately(x.top, y.top);
}

std::string SafeAreaOffsets::ToString() const {
    // No closing parenthesis: this is the established text form.
    return fmt::format("(left: {0} right: {1} bottom: {2} top: {3}", left, right, bottom, top);
}

}  // namespace QModules::SafeArea
