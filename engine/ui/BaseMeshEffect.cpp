/*
 * Finds the graphic beside the effect and marks its vertices dirty, if there is one.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/ui/Graphic.h"

namespace Engine::UI {

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::SetGraphicDirty() const {
    if (Graphic* target = graphic()) target->SetVerticesDirty();
}

}  // namespace Engine::UI
