#pragma once
// SceneContext: the injector of a scene built around a DiContainer.
//
// A scene builder installs it with scene.SetInjector(std::make_unique<
// SceneContext>(scene)). When the scene's first component is born, every
// MonoInstaller of the scene (inactive ones included, in creation order)
// installs its bindings, then the NonLazy bindings are created; from then on
// every component born in the scene is injected before its Awake.

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"

namespace Engine::Di {

// A component of the scene that declares bindings.
class MonoInstaller : public Component {
public:
    virtual void InstallBindings(DiContainer& container) = 0;
};

class SceneContext final : public IComponentInjector {
public:
    explicit SceneContext(Scene& scene) : m_container(&scene) {}

    [[nodiscard]] DiContainer& container() { return m_container; }

    void Prepare(Scene& scene) override;
    void Inject(Component& component) override { m_container.Inject(component); }

private:
    DiContainer m_container;
};

}  // namespace Engine::Di
