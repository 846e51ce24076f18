#pragma once
// ColorStylizer: writes a button ColorStyle (colours) into the
// button's six polygon graphics: each role's polygon style into the graphic of
// that role, background first, overlay last. A role without a style or a
// graphic is skipped.

#include "buttons/ButtonPolygons.h"
#include "buttons/ColorStyle.h"
#include "styles/AStylizer.h"

namespace QModules::Buttons {

class ColorStylizer final : public Stylizer::AStylizer<ColorStyle> {
public:
    explicit ColorStylizer(ButtonPolygons polygons, StylePtr style = nullptr);

    void ApplyStyle() override;

private:
    ButtonPolygons m_polygons;
};

}  // namespace QModules::Buttons
