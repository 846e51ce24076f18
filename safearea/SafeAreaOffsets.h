#pragma once
// SafeAreaOffsets: how far each side of a rectangle is inset, in pixels or
// in interface units depending on who made it (see Utils).

#include <string>

#include "engine/core/Math.h"

namespace QModules::SafeArea {

struct SafeAreaOffsets {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;

    constexpr SafeAreaOffsets() = default;
    constexpr SafeAreaOffsets(float left_, float right_, float bottom_, float top_)
        : left(left_), right(right_), bottom(bottom_), top(top_) {}

    // No side is not-a-number; infinities pass.
    [[nodiscard]] bool IsValid() const;
    // Side by side within the relative tolerance of Mathf::Approximately.
    [[nodiscard]] static bool Equals(const SafeAreaOffsets& x, const SafeAreaOffsets& y);
    // "(left: 1 right: 2 bottom: 3 top: 4", shortest round-trip numbers.
    [[nodiscard]] std::string ToString() const;
};

// Left and right go with x, bottom and top with y.
[[nodiscard]] constexpr SafeAreaOffsets operator*(const SafeAreaOffsets& o, Engine::Vector2 factor) {
    return {o.left * factor.x, o.right * factor.x, o.bottom * factor.y, o.top * factor.y};
}
[[nodiscard]] constexpr SafeAreaOffsets operator/(const SafeAreaOffsets& o, Engine::Vector2 divisor) {
    return {o.left / divisor.x, o.right / divisor.x, o.bottom / divisor.y, o.top / divisor.y};
}
[[nodiscard]] constexpr SafeAreaOffsets operator+(const SafeAreaOffsets& a, const SafeAreaOffsets& b) {
    return {a.left + b.left, a.right + b.right, a.bottom + b.bottom, a.top + b.top};
}
[[nodiscard]] constexpr SafeAreaOffsets operator-(const SafeAreaOffsets& a, const SafeAreaOffsets& b) {
    return {a.left - b.left, a.right - b.right, a.bottom - b.bottom, a.top - b.top};
}

}  // namespace QModules::SafeArea
