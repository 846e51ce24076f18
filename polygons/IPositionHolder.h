#pragma once
// Anything with a 2D position can be tested for convexity as a list
// (ShapeGenerator::CheckPolygonIsConvex).

#include "engine/core/Math.h"

namespace QModules::ProceduralPolygons {

class IPositionHolder {
public:
    virtual ~IPositionHolder() = default;
    [[nodiscard]] virtual Engine::Vector2 position() const = 0;
};

}  // namespace QModules::ProceduralPolygons
