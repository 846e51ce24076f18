#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "polygons/ProceduralPolygon.h"

namespace QModules::ProceduralPolygons::detail {

// Hands the polygon a changed copy of its corners: change(corner, entry) for
// each corner that has an entry, by index. A new list, never the stored one
// changed in place, so other holders of that list are not affected.
template <class Entry, class Change>
void RestyleCorners(ProceduralPolygon& polygon, const std::vector<Entry>& entries, Change change) {
    const auto stored = polygon.corners();
    std::vector<ProceduralPolygon::Corner> corners(stored.begin(), stored.end());
    const std::size_t count = std::min(corners.size(), entries.size());
    for (std::size_t i = 0; i < count; ++i) change(corners[i], entries[i]);
    polygon.SetCorners(std::move(corners));
}

}  // namespace QModules::ProceduralPolygons::detail
