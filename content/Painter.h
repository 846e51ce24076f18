#pragma once
// Painter: a square picture painted from shapes in a -1..1 frame (y up),
// each one blended over what lies below it, with 3 x 3 samples a pixel for
// smooth edges, then made into a sprite. The game's procedural pictures
// (the player, gems, card icons) are painted with it; painting more pixels
// a unit keeps them crisp on dense screens. Colours are kept premultiplied
// while painting.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Content {

class Painter {
public:
    explicit Painter(int pixels);

    // Every point for which `inside` holds, in `color`.
    void Fill(const std::function<bool(Engine::Vector2)>& inside, Engine::Color color);
    void Disc(Engine::Vector2 centre, float radius, Engine::Color color);
    void Ellipse(Engine::Vector2 centre, Engine::Vector2 radii, Engine::Color color);
    void Ring(Engine::Vector2 centre, float radius, float width, Engine::Color color);
    void Box(Engine::Vector2 min, Engine::Vector2 max, Engine::Color color);
    // Any simple polygon (even-odd rule), corners in order.
    void Polygon(std::vector<Engine::Vector2> corners, Engine::Color color);

    // The picture as a centred sprite of `pixelsPerUnit`.
    [[nodiscard]] std::shared_ptr<const Engine::Render::Sprite> ToSprite(float pixelsPerUnit) const;

private:
    int m_pixels;
    std::vector<Engine::Color> m_colors;
};

}  // namespace Content
