/*
 * Supplies corner-rounding records and brings out-of-range ones back into range.
 */
#include "polygons/VerticesSettings.h"

#include <algorithm>

namespace QModules::ProceduralPolygons {

// With ArcSegments, an arc of 100 units gets 10 segments; one of 400 would get 40 and stops at 32.
VerticesSettings VerticesSettings::DefaultValues() { return {10.0f, 32}; }

VerticesSettings VerticesSettings::Custom(float unitsPerVertexInRounds, std::int32_t maxVerticesInRound) {
    return {unitsPerVertexInRounds, maxVerticesInRound};
}

void VerticesSettings::OnValidate() {
    m_unitsPerVertexInRounds = std::max(m_unitsPerVertexInRounds, 0.0f);
    // 1, 0 and -5 all end up as 1, while 2 stays.
    if (m_maxVerticesInRound < 2) m_maxVerticesInRound = 1;
}

}  // namespace QModules::ProceduralPolygons
