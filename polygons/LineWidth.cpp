/*
 * Builds width-and-position records and clamps negative widths on validation.
 */
#include "polygons/LineWidth.h"

#include <algorithm>

namespace QModules::ProceduralPolygons {

// Center differs from the default constructor's Outside, so these two zero-width records do not
// compare equal.
LineWidth LineWidth::WithoutLine() { return {0.0f, OutlinePosition::Center}; }

LineWidth LineWidth::DefaultValues() { return WithoutLine(); }

LineWidth LineWidth::Custom(float width, OutlinePosition position) { return {width, position}; }

void LineWidth::OnValidate() { m_width = std::max(m_width, 0.0f); }

}  // namespace QModules::ProceduralPolygons
