#include "engine/core/Prefab.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Engine {

GameObject& Prefab::Instantiate(Scene& scene, Transform* parent) const {
    const CreationBatch batch(scene.manager().lifecycle());
    GameObject& root = scene.CreateGameObject(m_name, parent);
    try {
        m_builder(root);
    } catch (...) {
        // Nothing half-built stays behind to be drawn or to take input.
        Destroy(root);
        throw;
    }
    return root;
}

GameObject& Prefab::Instantiate(Transform& parent) const { return Instantiate(parent.gameObject().scene(), &parent); }

GameObject& Prefab::Instantiate(Scene& scene, Vector3 position, Quaternion rotation, Transform* parent) const {
    // This outer batch is still open when the position and rotation below replace whatever the
    // builder set.
    const CreationBatch batch(scene.manager().lifecycle());
    GameObject& root = Instantiate(scene, parent);
    root.transform().position(position);
    root.transform().rotation(rotation);
    return root;
}

void Prefab::ThrowMissingComponent(const char* type) const {
    throw std::logic_error("prefab '" + m_name + "' has no component of type " + type);
}

}  // namespace Engine
