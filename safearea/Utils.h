#pragma once
// Utils: the safe-area arithmetic shared by the containers, and the lines
// of the safe-area debug overlay.
//
// Screen values come from Engine::Render::Screen: pixels, origin bottom
// left, y up. On a desktop the safe area is the whole window, so every
// offset is 0 unless a test or a manual check simulates a device.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "safearea/SafeAreaOffsets.h"

namespace Engine {
class Transform;
namespace UI {
class Canvas;
class RectTransform;
}  // namespace UI
}  // namespace Engine

namespace QModules::SafeArea {

// One line of the debug overlay, in the space of the rectangles it was made from.
struct DebugLine {
    Engine::Vector2 from;
    Engine::Vector2 to;
    Engine::Color color;
};

namespace Utils {

// The unsafe border on each side of the screen, in pixels. Right and top are
// never negative, even for a safe area reported beyond the screen's edge.
[[nodiscard]] SafeAreaOffsets GetSafeAreaOffsets();

// GetSafeAreaOffsets in interface units under the root canvas `rootCanvas`:
// each axis times (world scale of `transform` / world scale of the canvas) /
// the canvas's scale factor. For a transform at the canvas's scale that is
// pixels / scale factor. A zero canvas scale gives not-a-number sides.
[[nodiscard]] SafeAreaOffsets GetScaledSafeAreaOffsets(const Engine::UI::Canvas& rootCanvas,
                                                       const Engine::Transform& transform);

// The world-space box (x, y, width, height) spanned by the rectangle's
// lower-left and upper-right corners; with `offsets`, of the rectangle
// shrunk by them in its own units first.
[[nodiscard]] Engine::Rect GetScreenRect(const Engine::UI::RectTransform& transform);
[[nodiscard]] Engine::Rect GetScreenRect(const Engine::UI::RectTransform& transform, const SafeAreaOffsets& offsets);

// "prefix (left, top)" for the sides whose flag is set, in the order left,
// right, bottom, top; `prefix` alone when no flag is set.
[[nodiscard]] std::string GenerateName(std::string_view prefix, bool left, bool right, bool bottom, bool top);

// Clips the segment a-b to `rect` (Liang-Barsky): on true, a and b are moved
// to the clipped ends, a's end staying first; on false the segment misses
// the rectangle and both are left as they were.
[[nodiscard]] bool LineCollision(Engine::Rect rect, Engine::Vector2& a, Engine::Vector2& b);

// Debug overlay: each operation appends its lines to `out` for an overlay to
// show. Nothing calls them in a device build, so nothing is drawn there.
//
// The rectangle's four edges.
void DrawRect(Engine::Rect rect, Engine::Color color, std::vector<DebugLine>& out);
// A hatch of parallel lines at `angleDegrees` over the part of `fullScreen`
// outside `safeArea`. The line count is ceil(clamp(span / (mean border / 3),
// 100, 500)), span being the screen's extent across the lines; nothing when
// the mean border width is 0 or less.
void DrawSafeAreaGrid(Engine::Rect fullScreen, Engine::Rect safeArea, float angleDegrees, Engine::Color color,
                      std::vector<DebugLine>& out);
// The hatch at 45 degrees in half-transparent red, the screen's outline in
// red and the safe area's outline in green.
void DrawSafeAreaWithBorders(Engine::Rect fullScreen, Engine::Rect safeArea, std::vector<DebugLine>& out);

}  // namespace Utils
}  // namespace QModules::SafeArea
