#pragma once
// RoundingStylizer: writes a button RoundingStyle (corner roundings) into the
// button's six polygon graphics: each role's polygon style into the graphic of
// that role, background first, overlay last. A role without a style or a
// graphic is skipped.

#include "buttons/ButtonPolygons.h"
#include "buttons/RoundingStyle.h"
#include "styles/AStylizer.h"

namespace QModules::Buttons {

class RoundingStylizer final : public Stylizer::AStylizer<RoundingStyle> {
public:
    explicit RoundingStylizer(ButtonPolygons polygons, StylePtr style = nullptr);

    void ApplyStyle() override;

private:
    ButtonPolygons m_polygons;
};

}  // namespace QModules::Buttons
