#pragma once
// Where content sits in a rectangle: text in its label, children in their
// layout group. Row (upper, middle, lower) times three plus column (left,
// centre, right).

namespace Engine::UI {

enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 left, 0.5 centre, 1 right.
[[nodiscard]] constexpr float HorizontalAlignment(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
// 0 upper, 0.5 middle, 1 lower: the layout measures from the top.
[[nodiscard]] constexpr float VerticalAlignmentFromTop(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace Engine::UI
