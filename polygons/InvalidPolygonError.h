#pragma once
// Raised when a corner list cannot be turned into an outline. The message is
// one of the fixed texts of ShapeGenerator; the polygon graphic logs it and
// draws nothing for that fill.

#include <stdexcept>

namespace QModules::ProceduralPolygons {

class InvalidPolygonError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace QModules::ProceduralPolygons
