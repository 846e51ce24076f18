/*
 * Installs all of the scene's bindings before ResolveNonLazy, so eager instances can depend on any
 * installer.
 */
#include "engine/di/SceneContext.h"

namespace Engine::Di {

void SceneContext::Prepare(Scene& scene) {
    for (MonoInstaller* installer : scene.FindObjectsOfType<MonoInstaller>(true)) installer->InstallBindings(m_container);
    m_container.ResolveNonLazy();
}

}  // namespace Engine::Di
