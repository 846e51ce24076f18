#pragma once
// AProceduralPolygonStylizer<T>: a stylizer that writes polygon styles of
// type T into one ProceduralPolygon, the graphic the content gives it.
// Like every stylizer it applies a style only when `style` is written; the
// polygon's stored look shows until then. Without its graphic (never set,
// or destroyed) writing a style stores it and changes nothing on screen.

#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "polygons/AProceduralPolygonStyle.h"
#include "polygons/ProceduralPolygon.h"
#include "styles/AStylizer.h"

namespace QModules::ProceduralPolygons {

template <class T>
class AProceduralPolygonStylizer : public Stylizer::AStylizer<T> {
    static_assert(std::is_base_of_v<AProceduralPolygonStyle, T>, "a polygon stylizer shows a polygon style");

public:
    using typename Stylizer::AStylizer<T>::StylePtr;

    void ApplyStyle() override { ApplyIfPresent(this->style().get(), m_proceduralPolygon.get()); }

protected:
    explicit AProceduralPolygonStylizer(Engine::WeakRef<ProceduralPolygon> proceduralPolygon, StylePtr style = nullptr)
        : Stylizer::AStylizer<T>(std::move(style)), m_proceduralPolygon(std::move(proceduralPolygon)) {}

private:
    Engine::WeakRef<ProceduralPolygon> m_proceduralPolygon;
};

}  // namespace QModules::ProceduralPolygons
