#pragma once
// IPolygonLook: one aspect of a polygon graphic's look -- its body, stroke,
// shadow and corner colours, or its corner roundings -- that writes itself
// into a graphic. The polygon styles implement it; the button styles are
// made of them.
//
// ApplyTo receives the graphic as the interface toolkit knows it. A look
// writes only into the rounded polygon graphic and leaves any other graphic
// as it is. Looks are immutable, shared assets (std::shared_ptr<const>).

namespace Engine::UI {
class Graphic;
}

namespace QModules::Buttons {

class IPolygonLook {
public:
    virtual ~IPolygonLook() = default;
    virtual void ApplyTo(Engine::UI::Graphic& polygon) const = 0;
};

}  // namespace QModules::Buttons
