#pragma once
// IMeshModifier: a component that changes the mesh of the graphic on its
// object after the graphic has filled it (tints, gradients, offsets).
//
// Every rebuild of the graphic's vertices calls ModifyMesh on each enabled
// modifier of the object, in component order, after OnPopulateMesh. A
// modifier that starts or stops changing the mesh (enabled, disabled, a
// setting changed) asks the graphic for a rebuild with SetVerticesDirty;
// BaseMeshEffect does so on enabling and disabling.

#include "engine/ui/VertexHelper.h"

namespace Engine::UI {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace Engine::UI
