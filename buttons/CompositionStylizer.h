#pragma once
// CompositionStylizer: switches a button's graphics on and off by a
// CompositionStyle, background first, flare last. The overlay graphic is
// left alone; a missing graphic is skipped. Switching a polygon off also
// releases its claim on the shared mesh cache.

#include "buttons/ButtonPolygons.h"
#include "buttons/CompositionStyle.h"
#include "styles/AStylizer.h"

namespace QModules::Buttons {

class CompositionStylizer final : public Stylizer::AStylizer<CompositionStyle> {
public:
    explicit CompositionStylizer(ButtonPolygons polygons, StylePtr style = nullptr);

    void ApplyStyle() override;

private:
    ButtonPolygons m_polygons;
};

}  // namespace QModules::Buttons
