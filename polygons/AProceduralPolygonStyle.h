#pragma once
// AProceduralPolygonStyle: a style that carries one part of a polygon
// graphic's look and writes it into a ProceduralPolygon. Buttons and popups
// are restyled by combining these; each also has a single-graphic stylizer
// (ProceduralPolygonStylizers.h).
//
// ApplyTo writes through the polygon's setters, so the polygon rebuilds its
// mesh at its next draw (or reuses the cached one when the look it ends up
// with was drawn before). Styles are immutable, shared assets
// (std::shared_ptr<const>); ApplyTo never changes the style. Main thread only.

#include "styles/AStyle.h"

namespace QModules::ProceduralPolygons {

class ProceduralPolygon;

class AProceduralPolygonStyle : public Stylizer::AStyle {
public:
    virtual void ApplyTo(ProceduralPolygon& polygon) const = 0;
};

// Writes `style` into `polygon`; nothing when either is missing, so that a
// style or a control made of several graphics may leave a role empty.
inline void ApplyIfPresent(const AProceduralPolygonStyle* style, ProceduralPolygon* polygon) {
    if (style != nullptr && polygon != nullptr) style->ApplyTo(*polygon);
}

}  // namespace QModules::ProceduralPolygons
