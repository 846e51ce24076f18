#include "engine/render/AtlasPacker.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace Engine::Render {
namespace {

// A shelf may hold rectangles down to this fraction of its height; shorter
// ones would waste most of the row and open one of their own instead.
constexpr int kShelfWasteDivisor = 2;

}  // namespace

std::optional<PixelRect> AtlasPacker::Allocate(int width, int height) {
    if (width < 1 || height < 1 || width > m_width || height > m_height) return std::nullopt;
    // The lowest shelf no taller than `tallest` with a free span wide enough.
    const auto find = [&](int tallest) -> std::pair<Shelf*, std::size_t> {
        std::pair<Shelf*, std::size_t> best{nullptr, 0};
        for (Shelf& shelf : m_shelves) {
            if (shelf.height < height || shelf.height > tallest) continue;
            if (best.first != nullptr && shelf.height >= best.first->height) continue;
            const auto span = std::find_if(shelf.free.begin(), shelf.free.end(),
                                           [width](const Span& s) { return s.width >= width; });
            if (span != shelf.free.end()) best = {&shelf, static_cast<std::size_t>(span - shelf.free.begin())};
        }
        return best;
    };
    auto [shelf, spanIndex] = find(height * kShelfWasteDivisor);
    if (shelf == nullptr) {
        if (m_top + height <= m_height) {
            m_shelves.push_back({m_top, height, {{0, m_width}}, 0});
            m_top += height;
            shelf = &m_shelves.back();
        } else {
            // A full page still takes a small rectangle on a taller shelf.
            std::tie(shelf, spanIndex) = find(m_height);
            if (shelf == nullptr) return std::nullopt;
        }
    }
    Span& span = shelf->free[spanIndex];
    const PixelRect rect{span.x, shelf->y, width, height};
    span.x += width;
    span.width -= width;
    if (span.width == 0) shelf->free.erase(shelf->free.begin() + static_cast<std::ptrdiff_t>(spanIndex));
    ++shelf->placed;
    return rect;
}

void AtlasPacker::Free(const PixelRect& rect) {
    const auto shelf = std::find_if(m_shelves.begin(), m_shelves.end(), [&rect](const Shelf& s) { return s.y == rect.y; });
    if (shelf == m_shelves.end()) return;
    auto next = std::lower_bound(shelf->free.begin(), shelf->free.end(), rect.x,
                                 [](const Span& s, int x) { return s.x < x; });
    next = shelf->free.insert(next, {rect.x, rect.width});
    if (next + 1 != shelf->free.end() && next->x + next->width == (next + 1)->x) {
        next->width += (next + 1)->width;
        shelf->free.erase(next + 1);
    }
    if (next != shelf->free.begin() && (next - 1)->x + (next - 1)->width == next->x) {
        (next - 1)->width += next->width;
        shelf->free.erase(next);
    }
    --shelf->placed;
    while (!m_shelves.empty() && m_shelves.back().placed == 0) {
        m_top = m_shelves.back().y;
        m_shelves.pop_back();
    }
}

}  // namespace Engine::Render
