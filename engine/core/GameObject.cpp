#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/SceneManager.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::layer(int value) {
    if (value < 0 || value > 31) throw std::out_of_range("a layer is a number from 0 to 31");
    if (value == m_layer) return;
    m_layer = value;
    for (const auto& component : m_components) component->OnLayerChanged();
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    m_activeSelf = value;
    RefreshActiveInHierarchy();
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.m_gameObject = this;
    m_components.push_back(std::move(component));
    m_transform.MarkRestructured();
    m_scene->Enroll(attached);
    m_scene->manager().lifecycle().OnComponentAttached(attached);
    return attached;
}

void GameObject::OnParentChanged() {
    m_scene->UpdateRootMembership(*this);
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // Recompute the whole subtree first, so that hooks called afterwards see a
    // consistent hierarchy; then let the lifecycle react.
    const auto recompute = [](auto& self, GameObject& object) -> void {
        const Transform* parent = object.m_transform.parent();
        object.m_activeInHierarchy = object.m_activeSelf && (parent == nullptr || parent->gameObject().m_activeInHierarchy);
        for (Transform* child : object.m_transform.children()) self(self, child->gameObject());
    };
    recompute(recompute, *this);
    m_transform.MarkRestructured();
    m_scene->manager().lifecycle().OnActivationChanged(*this);
}

}  // namespace Engine
