#pragma once
// AtlasPacker: places rectangles on one fixed-size page in shelves (rows of
// rectangles of about the same height) and takes freed places back. A freed
// place joins its free neighbours on the shelf, and empty shelves at the
// bottom of the page are given up, so a page whose contents come and go
// (texts that change) keeps finding room for what replaces them.

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine::Render {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

class AtlasPacker {
public:
    AtlasPacker(int width, int height) : m_width(width), m_height(height) {}

    // A free place of `width` x `height` pixels; none when the page has no
    // room for it (or a side is below 1 or beyond the page).
    [[nodiscard]] std::optional<PixelRect> Allocate(int width, int height);
    // Gives back a place Allocate returned.
    void Free(const PixelRect& rect);
    [[nodiscard]] bool empty() const { return m_shelves.empty(); }

private:
    struct Span {
        int x;
        int width;
    };
    struct Shelf {
        int y;
        int height;
        std::vector<Span> free;  // ascending x, never touching
        int placed = 0;
    };

    int m_width;
    int m_height;
    int m_top = 0;  // below the last shelf
    std::vector<Shelf> m_shelves;
};

}  // namespace Engine::Render
