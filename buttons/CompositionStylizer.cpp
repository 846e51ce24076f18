/*
 * Copies five visibility flags onto the matching graphics, so applying a later style can show
 * again what an earlier one hid. ApplyStyle dereferences the style and therefore needs one set.
 */
#include "buttons/CompositionStylizer.h"

#include <utility>

namespace QModules::Buttons {

namespace {

void Show(const Engine::WeakRef<ProceduralPolygons::ProceduralPolygon>& graphic, bool shown) {
    // The reference tests false for a role that was never set.
    if (graphic) graphic->enabled(shown);
}

}  // namespace

CompositionStylizer::CompositionStylizer(ButtonPolygons polygons, StylePtr style)
    : AStylizer(std::move(style)), m_polygons(std::move(polygons)) {}

void CompositionStylizer::ApplyStyle() {
    const CompositionStyle& composition = *style();
    Show(m_polygons.background, composition.hasBackground);
    Show(m_polygons.top, composition.hasTop);
    Show(m_polygons.bottom, composition.hasBottom);
    Show(m_polygons.foreground, composition.hasForeground);
    Show(m_polygons.flare, composition.hasFlare);
}

}  // namespace QModules::Buttons
