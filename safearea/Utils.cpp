/*
 * Computes the screen's unsafe borders, converts rectangles and insets between spaces, and builds
 * the debug overlay's lines. The borders start as pixels in GetSafeAreaOffsets, and
 * GetScaledSafeAreaOffsets multiplies them into interface units. For the overlay, DrawSafeAreaGrid
 * lays parallel lines across the screen and clips each twice with LineCollision, first to the
 * screen and then to the safe area, keeping what lies between the two results. Nothing is stored
 * between calls; lines are appended to the caller's vector.
 */
#include "safearea/Utils.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace QModules::SafeArea::Utils {

using Engine::Color;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

SafeAreaOffsets GetSafeAreaOffsets() {
    const Rect safeArea = Engine::Render::Screen::safeArea();
    const auto width = static_cast<float>(Engine::Render::Screen::width());
    const auto height = static_cast<float>(Engine::Render::Screen::height());
    // Left and bottom are the area's own origin; right and top are what remains. A width of 1000
    // with x = 50 and area width 900 leaves 50 on the right.
    return {safeArea.x, std::max(width - (safeArea.width + safeArea.x), 0.0f), safeArea.y,
            std::max(height - (safeArea.height + safeArea.y), 0.0f)};
}

SafeAreaOffsets GetScaledSafeAreaOffsets(const Engine::UI::Canvas& rootCanvas, const Engine::Transform& transform) {
    const Vector3 own = transform.lossyScale();
    const Vector3 canvas = rootCanvas.transform().lossyScale();
    const float scaleFactor = rootCanvas.scaleFactor();
    // With equal world scales and a scale factor of 2, a border of 60 pixels becomes 30 units.
    return GetSafeAreaOffsets() * Vector2{own.x / canvas.x / scaleFactor, own.y / canvas.y / scaleFactor};
}

Rect GetScreenRect(const Engine::UI::RectTransform& transform) { return GetScreenRect(transform, {}); }

Rect GetScreenRect(const Engine::UI::RectTransform& transform, const SafeAreaOffsets& offsets) {
    const Rect r = transform.rect();
    const Engine::Transform& world = transform.transform();
    // The insets are applied before the transform, so its scale acts on them too: an inset of 10
    // at scale 2 moves the corner by 20.
    const Vector3 lowerLeft = world.TransformPoint({r.xMin() + offsets.left, r.yMin() + offsets.bottom});
    const Vector3 upperRight = world.TransformPoint({r.xMax() - offsets.right, r.yMax() - offsets.top});
    return Rect::MinMaxRect(lowerLeft.x, lowerLeft.y, upperRight.x, upperRight.y);
}

std::string GenerateName(std::string_view prefix, bool left, bool right, bool bottom, bool top) {
    std::string sides;
    const auto add = [&sides](bool flag, std::string_view side) {
        if (!flag) return;
        if (!sides.empty()) sides += ", ";
        sides += side;
    };
    add(left, "left");
    add(right, "right");
    add(bottom, "bottom");
    add(top, "top");
    if (sides.empty()) return std::string(prefix);
    return fmt::format("{0} ({1})", prefix, sides);
}

bool LineCollision(Rect rect, Vector2& a, Vector2& b) {
    const Vector2 d = b - a;
    // Per edge: the segment runs inwards where p < 0 and outwards where p > 0;
    // q is how far a lies inside that edge.
    const std::array<float, 4> p{-d.x, d.x, -d.y, d.y};
    const std::array<float, 4> q{a.x - rect.xMin(), rect.xMax() - a.x, a.y - rect.yMin(), rect.yMax() - a.y};
    // The visible part as fractions of a-b. For a = (-5, 5), b = (15, 5) and a rectangle from 0 to
    // 10 on both axes, the left edge raises enter to 0.25 and the right edge lowers leave to 0.75,
    // giving (0, 5) and (10, 5).
    float enter = 0.0f;
    float leave = 1.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Handled before the division below, which a parallel segment would turn into a division
        // by zero.
        if (p[i] == 0.0f) {
            if (q[i] < 0.0f) return false;  // parallel to the edge and outside it
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0.0f) {
            // Entering this edge after having left another means that no part is inside.
            if (t > leave) return false;
            enter = std::max(enter, t);
        } else {
            if (t < enter) return false;
            leave = std::min(leave, t);
        }
    }
    // Both ends are measured from the old a, which the next line overwrites.
    const Vector2 start = a;
    a = start + d * enter;
    b = start + d * leave;
    return true;
}

void DrawRect(Rect rect, Color color, std::vector<DebugLine>& out) {
    const Vector2 lowerLeft = rect.min();
    const Vector2 upperLeft{rect.xMin(), rect.yMax()};
    const Vector2 upperRight = rect.max();
    const Vector2 lowerRight{rect.xMax(), rect.yMin()};
    out.push_back({lowerLeft, upperLeft, color});
    out.push_back({upperLeft, upperRight, color});
    out.push_back({upperRight, lowerRight, color});
    out.push_back({lowerRight, lowerLeft, color});
}

void DrawSafeAreaGrid(Rect fullScreen, Rect safeArea, float angleDegrees, Color color, std::vector<DebugLine>& out) {
    const float meanBorder = ((safeArea.xMin() - fullScreen.xMin()) + (fullScreen.xMax() - safeArea.xMax()) +
                              (safeArea.yMin() - fullScreen.yMin()) + (fullScreen.yMax() - safeArea.yMax())) /
                             4.0f;
    // Written as a negated test so that a not-a-number mean also stops here.
    if (!(meanBorder > 0.0f)) return;

    const float radians = angleDegrees * Engine::Mathf::Deg2Rad;
    const Vector2 along{std::cos(radians), std::sin(radians)};
    const Vector2 across{-along.y, along.x};
    const std::array<Vector2, 4> corners{fullScreen.min(), fullScreen.max(),
                                         Vector2{fullScreen.xMin(), fullScreen.yMax()},
                                         Vector2{fullScreen.xMax(), fullScreen.yMin()}};
    // The corners' projections on the across direction bound the hatch, whatever the angle.
    float lowest = Vector2::Dot(corners[0], across);
    float highest = lowest;
    for (const Vector2 corner : corners) {
        lowest = std::min(lowest, Vector2::Dot(corner, across));
        highest = std::max(highest, Vector2::Dot(corner, across));
    }
    const float span = highest - lowest;
    // At angle 0 a screen 2000 high with a mean border of 30 gets 2000 / 10 = 200 lines, 10 apart.
    // A mean border of 3 would ask for 2000 lines and is held to 500, 4 apart.
    const int count = Engine::Mathf::CeilToInt(Engine::Mathf::Clamp(span / (meanBorder / 3.0f), 100.0f, 500.0f));
    const float spacing = span / static_cast<float>(count);

    // Every point of the screen lies within half its diagonal of the centre,
    // so a line that long each way from the centre's foot covers the screen.
    const Vector2 centre = fullScreen.center();
    const float reach = fullScreen.size().magnitude();
    const float sliver = reach * 1e-5f;
    for (int k = 0; k < count; ++k) {
        // The half step centres each line in its strip, keeping the outermost lines off the
        // extreme corners.
        const float offset = lowest + (static_cast<float>(k) + 0.5f) * spacing;
        // Slides the centre along the unit vector across until its projection equals offset.
        const Vector2 foot = centre + across * (offset - Vector2::Dot(centre, across));
        Vector2 a = foot - along * reach;
        Vector2 b = foot + along * reach;
        if (!LineCollision(fullScreen, a, b)) continue;
        // LineCollision moves its arguments, so the safe area is clipped on copies and a and b
        // keep the screen's ends.
        Vector2 safeStart = a;
        Vector2 safeEnd = b;
        if (!LineCollision(safeArea, safeStart, safeEnd)) {
            out.push_back({a, b, color});
            continue;
        }
        // Where the safe area shares an edge with the screen, rounding leaves
        // slivers between the two clips; they are not part of the border.
        if (Vector2::Distance(a, safeStart) > sliver) out.push_back({a, safeStart, color});
        if (Vector2::Distance(safeEnd, b) > sliver) out.push_back({safeEnd, b, color});
    }
}

void DrawSafeAreaWithBorders(Rect fullScreen, Rect safeArea, std::vector<DebugLine>& out) {
    DrawSafeAreaGrid(fullScreen, safeArea, 45.0f, Color{1.0f, 0.0f, 0.0f, 0.5f}, out);
    DrawRect(fullScreen, Color::red(), out);
    DrawRect(safeArea, Color::green(), out);
}

}  // namespace QModules::SafeArea::Utils
