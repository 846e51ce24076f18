#pragma once
// Corner lists shared by the polygon tests.

#include <vector>

#include "polygons/ShapeGenerator.h"

namespace QModules::ProceduralPolygons::testing {

using Corner = ShapeGenerator::Corner;

// Bottom-left, top-left, top-right, bottom-right: clockwise with y up, the
// corners of a fresh polygon graphic.
inline std::vector<Corner> RectangleCorners(float value = 0.0f, bool isPercentValue = false) {
    std::vector<Corner> corners;
    for (const Engine::Vector2 anchor : {Engine::Vector2{0, 0}, {0, 1}, {1, 1}, {1, 0}})
        corners.push_back(Corner::Create({0, 0}, anchor, value, isPercentValue, Engine::Color::white()));
    return corners;
}

// A corner placed by its position alone (anchored at the centre).
inline Corner CornerAt(Engine::Vector2 position, float value = 0.0f, bool isPercentValue = false) {
    return Corner::Create(position, {0.5f, 0.5f}, value, isPercentValue, Engine::Color::white());
}

}  // namespace QModules::ProceduralPolygons::testing
