#pragma once
// GameObject: a named thing in a scene with a layer, an active flag, a
// transform and components. Owned by its scene; game code holds plain
// references for the length of a call and WeakRef beyond it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    [[nodiscard]] const std::string& name() const { return m_name; }
    void name(std::string value) { m_name = std::move(value); }
    [[nodiscard]] Transform& transform() { return m_transform; }
    [[nodiscard]] const Transform& transform() const { return m_transform; }
    [[nodiscard]] Scene& scene() const { return *m_scene; }

    // Physics layer, 0..31 (std::out_of_range otherwise).
    [[nodiscard]] int layer() const { return m_layer; }
    void layer(int value);

    [[nodiscard]] bool activeSelf() const { return m_activeSelf; }
    [[nodiscard]] bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Activation runs Awake/OnEnable of the components below that become
    // active, parents before children; deactivation runs OnDisable.
    void SetActive(bool value);

    // Destroyed at the end of the frame, with everything below it.
    [[nodiscard]] bool IsDestroyPending() const { return m_destroyPending; }

    // Constructs T(args...) on this object. Outside a creation batch the
    // component is born at once: injected, then awake and enabled if the
    // object is active. Inside a batch (Prefab::Instantiate, scene building)
    // that happens when the batch ends.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // The first component of type T for which `accept(T&)` holds, or
    // nullptr; unlike GetComponents it builds no list.
    template <class T, class Accept>
    [[nodiscard]] T* FindComponent(Accept&& accept) const;
    // Calls `visit(T&)` for each component GetComponents would return, in
    // the same order, without collecting them (for loops that run every
    // frame). `visit` must not add or remove components.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const;
    // Depth first, this object first; inactive objects only on request.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Lifecycle;

    Component& Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    template <class T, class Visit>
    void VisitChildren(bool includeInactive, Visit&& visit) const;

    Scene* m_scene;
    std::uint64_t m_sceneOrder = 0;  // place among its scene's objects
    std::string m_name;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyPending = false;
    bool m_deleteNow = false;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

namespace detail {
// `component` as a T, or nullptr. Nothing derives from a final class, so its
// exact type decides, which is much cheaper than a cast that searches the
// class hierarchy (the interface looks components up every frame).
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
    return FindComponent<T>([](const T&) { return true; });
}

template <class T, class Accept>
T* GameObject::FindComponent(Accept&& accept) const {
    for (const auto& c : m_components) {
        if (c->m_destroyPending) continue;
        if (auto* typed = detail::ComponentAs<T>(c.get()); typed != nullptr && std::invoke(accept, *typed)) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    ForEachComponent<T>([&found](T& typed) { found.push_back(&typed); });
    return found;
}

template <class T, class Visit>
void GameObject::ForEachComponent(Visit&& visit) const {
    for (const auto& c : m_components) {
        if (c->m_destroyPending) continue;
        if (auto* typed = detail::ComponentAs<T>(c.get())) std::invoke(visit, *typed);
    }
}

template <class T, class Visit>
void GameObject::VisitChildren(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    if (!visit(*this)) return;
    for (const Transform* child : m_transform.children()) {
        child->gameObject().VisitChildren<T>(includeInactive, visit);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitChildren<T>(includeInactive, [&](const GameObject& object) {
        if (found == nullptr) found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitChildren<T>(includeInactive, [&](const GameObject& object) {
        for (T* c : object.GetComponents<T>()) found.push_back(c);
        return true;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &m_transform; t != nullptr; t = t->parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

}  // namespace Engine
