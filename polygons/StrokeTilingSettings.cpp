/*
 * Builds tiling records in which the tiling flag follows from the factory chosen, not from an
 * argument.
 */
#include "polygons/StrokeTilingSettings.h"

namespace QModules::ProceduralPolygons {

using Engine::Vector2;

StrokeTilingSettings::StrokeTilingSettings(bool hasTiling, Vector2 scale, Vector2 offset, bool rotated)
    : m_hasTiling(hasTiling), m_scale(scale), m_offset(offset), m_rotated(rotated) {}

// Scale is (1, 1) rather than the default constructor's (0, 0), so switching hasTiling on later
// starts from an unscaled texture.
StrokeTilingSettings StrokeTilingSettings::WithoutTiling() { return {false, Vector2::one(), Vector2::zero(), false}; }

StrokeTilingSettings StrokeTilingSettings::DefaultValues() { return WithoutTiling(); }

StrokeTilingSettings StrokeTilingSettings::Custom(Vector2 scale, Vector2 offset, bool rotated) {
    return {true, scale, offset, rotated};
}

}  // namespace QModules::ProceduralPolygons
