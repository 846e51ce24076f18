#pragma once
// RaycastTarget: an interface graphic that draws nothing and only catches
// pointer hits on its rectangle (while raycastTarget() is on, the default).
//
// Its mesh is always empty: requests to rebuild its geometry or material
// are ignored, and a rebuild that happens anyway fills nothing.

#include "engine/ui/Graphic.h"

namespace QModules::UIGoodies {

class RaycastTarget final : public Engine::UI::Graphic {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

protected:
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace QModules::UIGoodies
