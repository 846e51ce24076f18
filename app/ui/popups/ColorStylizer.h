#pragma once
// ColorStylizer: writes a popup ColorStyle (colours) into the popup
// frame's background, header and body graphics, in that order. A part
// without a style or a graphic is skipped.

#include "app/ui/popups/ColorStyle.h"
#include "app/ui/popups/PopupPolygons.h"
#include "styles/AStylizer.h"

namespace GameTemplate::UI::Popups {

class ColorStylizer final : public QModules::Stylizer::AStylizer<ColorStyle> {
public:
    explicit ColorStylizer(PopupPolygons polygons, StylePtr style = nullptr);

    void ApplyStyle() override;

private:
    PopupPolygons m_polygons;
};

}  // namespace GameTemplate::UI::Popups
