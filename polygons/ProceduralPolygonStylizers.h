/*
 * Each class fixes the style type of AProceduralPolygonStylizer and adds only a constructor that
 * moves its arguments into the base, so shared behaviour belongs there.
 */
#pragma once
// The single-graphic stylizers, one per polygon style; each writes its style
// into the one polygon it is given (see AProceduralPolygonStylizer).

#include <utility>

#include "polygons/AProceduralPolygonStylizer.h"
#include "polygons/BodyStyle.h"
#include "polygons/CornersStyle.h"
#include "polygons/ProceduralPolygonStyle.h"
#include "polygons/RoundingStyle.h"
#include "polygons/ShadowStyle.h"
#include "polygons/StrokeStyle.h"

namespace QModules::ProceduralPolygons {

class BodyStylizer final : public AProceduralPolygonStylizer<BodyStyle> {
public:
    // The style may be left out and is then null; explicit keeps a lone polygon reference from
    // converting silently into a stylizer.
    explicit BodyStylizer(Engine::WeakRef<ProceduralPolygon> proceduralPolygon, StylePtr style = nullptr)
        : AProceduralPolygonStylizer(std::move(proceduralPolygon), std::move(style)) {}
};

class StrokeStylizer final : public AProceduralPolygonStylizer<StrokeStyle> {
public:
    explicit StrokeStylizer(Engine::WeakRef<ProceduralPolygon> proceduralPolygon, StylePtr style = nullptr)
        : AProceduralPolygonStylizer(std::move(proceduralPolygon), std::move(style)) {}
};

// Its style replaces the whole shadow record, so shadow fields set directly on the polygon are
// lost when it is applied.
class ShadowStylizer final : public AProceduralPolygonStylizer<ShadowStyle> {
public:
    explicit ShadowStylizer(Engine::WeakRef<ProceduralPolygon> proceduralPolygon, StylePtr style = nullptr)
        : AProceduralPolygonStylizer(std::move(proceduralPolygon), std::move(style)) {}
};

class CornersStylizer final : public AProceduralPolygonStylizer<CornersStyle> {
public:
    explicit CornersStylizer(Engine::WeakRef<ProceduralPolygon> proceduralPolygon, StylePtr style = nullptr)
        : AProceduralPolygonStylizer(std::move(proceduralPolygon), std::move(style)) {}
};

// Touches only isPercentValue and value of the corners, so it can share a polygon with a
// CornersStylizer.
class RoundingStylizer final : public AProceduralPolygonStylizer<RoundingStyle> {
public:
    explicit RoundingStylizer(Engine::WeakRef<ProceduralPolygon> proceduralPolygon, StylePtr style = nullptr)
        : AProceduralPolygonStylizer(std::move(proceduralPolygon), std::move(style)) {}
};

// Overlaps with the body, stroke, shadow and corner colour stylizers: on a shared polygon, the
// style applied last wins.
class ProceduralPolygonStylizer final : public AProceduralPolygonStylizer<ProceduralPolygonStyle> {
public:
    explicit ProceduralPolygonStylizer(Engine::WeakRef<ProceduralPolygon> proceduralPolygon, StylePtr style = nullptr)
        : AProceduralPolygonStylizer(std::move(proceduralPolygon), std::move(style)) {}
};

}  // namespace QModules::ProceduralPolygons
