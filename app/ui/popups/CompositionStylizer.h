#pragma once
// CompositionStylizer: shows or hides the parts of a popup frame by a
// CompositionStyle: first it enables or disables the background graphic,
// then it activates or deactivates the header object and the close-button
// object. A missing part is skipped. Disabling the background polygon also
// releases its claim on the shared mesh cache.

#include "app/ui/popups/CompositionStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "polygons/ProceduralPolygon.h"
#include "styles/AStylizer.h"

namespace GameTemplate::UI::Popups {

class CompositionStylizer final : public QModules::Stylizer::AStylizer<CompositionStyle> {
public:
    struct Definition {
        Engine::WeakRef<QModules::ProceduralPolygons::ProceduralPolygon> background;
        Engine::WeakRef<Engine::GameObject> header;
        Engine::WeakRef<Engine::GameObject> xButton;
    };

    explicit CompositionStylizer(Definition definition, StylePtr style = nullptr);

    void ApplyStyle() override;

private:
    Engine::WeakRef<QModules::ProceduralPolygons::ProceduralPolygon> m_background;
    Engine::WeakRef<Engine::GameObject> m_header;
    Engine::WeakRef<Engine::GameObject> m_xButton;
};

}  // namespace GameTemplate::UI::Popups
