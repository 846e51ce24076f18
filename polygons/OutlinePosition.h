#pragma once
// Where a band of a given width lies relative to its reference line.

#include <cstdint>

namespace QModules::ProceduralPolygons {

enum class OutlinePosition : std::int32_t {
    Outside = 0,  // wholly outside the line
    Inside = 1,   // wholly inside
    Center = 2,   // straddles the line
};

}  // namespace QModules::ProceduralPolygons
