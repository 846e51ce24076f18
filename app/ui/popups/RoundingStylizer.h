#pragma once
// RoundingStylizer: writes a popup RoundingStyle (corner roundings) into the
// popup frame's background, header and body graphics, in that order. A part
// without a style or a graphic is skipped.

#include "app/ui/popups/PopupPolygons.h"
#include "app/ui/popups/RoundingStyle.h"
#include "styles/AStylizer.h"

namespace GameTemplate::UI::Popups {

class RoundingStylizer final : public QModules::Stylizer::AStylizer<RoundingStyle> {
public:
    explicit RoundingStylizer(PopupPolygons polygons, StylePtr style = nullptr);

    void ApplyStyle() override;

private:
    PopupPolygons m_polygons;
};

}  // namespace GameTemplate::UI::Popups
