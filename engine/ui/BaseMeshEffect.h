#pragma once
// BaseMeshEffect: the usual base of a mesh modifier component; it asks the
// graphic on its object to rebuild when the effect is enabled or disabled.

#include "engine/core/Component.h"
#include "engine/ui/IMeshModifier.h"

namespace Engine::UI {

class Graphic;

class BaseMeshEffect : public Component, public IMeshModifier {
public:
    // The graphic on the same object, if any.
    [[nodiscard]] Graphic* graphic() const;

protected:
    BaseMeshEffect() = default;
    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
    void SetGraphicDirty() const;
};

}  // namespace Engine::UI
