#pragma once
// "PolygonGallery": the looks of the procedural polygon graphic side by side
// on a dark backdrop, each labelled: plain, rounded, fully round, stroked,
// shadowed, tiled stroke, corner colours and the default look.
//
// Layout, in units of the 1080-wide reference screen (one unit per pixel on
// a 1080-wide screen): a title at the top; below, around the screen's
// centre, a grid of two columns 500 units apart and four rows 430 units
// apart. Each cell is a dark 460 x 400 card (a polygon too) holding a
// 360 x 200 shape whose centre lies 30 units above the card's centre, and
// the look's label, 60 units tall, 130 units below it. The looks fill the
// grid row by row in the order above.

#include <string_view>

#include "engine/core/Scene.h"

namespace Content {

inline constexpr std::string_view kPolygonGallerySceneName = "PolygonGallery";

void BuildPolygonGallery(Engine::Scene& scene);

}  // namespace Content
