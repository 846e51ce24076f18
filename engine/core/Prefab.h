#pragma once
// Prefab: a template that builds an object tree. Instantiation runs the
// builder inside a creation batch, so every component of the new tree is
// injected (by its scene's injector) before any of them wakes.
//
// Prefabs are immutable and shared (PrefabRef); a builder must not keep
// references to the objects it built.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace Engine {

class Scene;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab(std::string name, Builder builder) : m_name(std::move(name)), m_builder(std::move(builder)) {}

    [[nodiscard]] const std::string& name() const { return m_name; }

    // The new root is named after the prefab; its local values are whatever
    // the builder set (parent's origin by default). What the builder throws
    // passes on, and the half-built tree is destroyed (at the frame's end).
    GameObject& Instantiate(Scene& scene, Transform* parent = nullptr) const;
    GameObject& Instantiate(Transform& parent) const;
    GameObject& Instantiate(Scene& scene, Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

    // The root's component of type T; std::logic_error when it has none.
    template <class T>
    T& InstantiateAs(Scene& scene, Transform* parent = nullptr) const;

private:
    [[noreturn]] void ThrowMissingComponent(const char* type) const;

    std::string m_name;
    Builder m_builder;
};

using PrefabRef = std::shared_ptr<const Prefab>;

// A shared template named `name` that `builder` builds.
[[nodiscard]] inline PrefabRef MakePrefab(std::string name, Prefab::Builder builder) {
    return std::make_shared<const Prefab>(std::move(name), std::move(builder));
}

template <class T>
T& Prefab::InstantiateAs(Scene& scene, Transform* parent) const {
    GameObject& root = Instantiate(scene, parent);
    T* component = root.GetComponent<T>();
    if (!component) ThrowMissingComponent(typeid(T).name());
    return *component;
}

}  // namespace Engine
