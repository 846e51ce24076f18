#pragma once
// Scene: the game objects of one loaded level, owned here.
//
// Objects are created with CreateGameObject (or by a Prefab) and destroyed
// with Destroy (free function, deferred to the end of the frame). A scene may
// carry an injector: every component born in the scene is injected by it
// before its Awake, and the injector is prepared once before the first.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameHookList.h"
#include "engine/core/GameObject.h"

namespace Engine {

class Scene;
class SceneManager;

// Gives components their collaborators (the dependency-injection container
// implements it). Called on the main thread, outside every component hook.
class IComponentInjector {
public:
    virtual ~IComponentInjector() = default;
    // Once, when the scene's first component is about to be injected.
    virtual void Prepare(Scene& scene) = 0;
    virtual void Inject(Component& component) = 0;
};

class Scene {
public:
    Scene(SceneManager& manager, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return m_name; }
    // Position in the registered scene list; -1 for scenes that are not
    // registered (the start-up scene and the one kept across loads).
    [[nodiscard]] int buildIndex() const { return m_buildIndex; }
    [[nodiscard]] SceneManager& manager() const { return m_manager; }

    // The new object is active and, with a parent, placed at the parent's
    // origin (local values zero).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    [[nodiscard]] const std::vector<GameObject*>& GetRootGameObjects() const { return m_roots; }
    [[nodiscard]] size_t objectCount() const { return m_objects.size(); }

    // In creation order; objects waiting for destruction are skipped.
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    void SetInjector(std::unique_ptr<IComponentInjector> injector) { m_injector = std::move(injector); }
    [[nodiscard]] IComponentInjector* injector() const { return m_injector.get(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Lifecycle;

    [[nodiscard]] int RootIndexOf(const GameObject& object) const;
    void MoveSubtreeTo(GameObject& root, Scene& target);
    void UpdateRootMembership(GameObject& object);
    // Drops every object and component marked for deletion.
    void SweepDeleted();
    // Drops `dead` (sorted by `order`, the order `list` keeps) from `list`.
    template <class Entry, class Dead, class Order>
    static void DropInOrder(std::vector<Entry>& list, std::vector<Dead*>& dead, Order order);
    void AdoptObject(std::unique_ptr<GameObject> object);
    // What the next sweep drops, noted when it is marked.
    void NoteDeleted(Component& component) { m_deadComponents.push_back(&component); }
    void NoteDeleted(GameObject& object) { m_deadObjects.push_back(&object); }
    // A component joins the scene's list, at its end.
    void Enroll(Component& component);
    // The component's OnEnable ran: it may want the per-frame hooks.
    void OnComponentEnabled(Component& component);
    [[nodiscard]] FrameHookList& hookList(unsigned char hookBit);

    SceneManager& m_manager;
    std::string m_name;
    int m_buildIndex;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_roots;
    std::vector<Component*> m_components;  // creation order
    // Marked for deletion since the last sweep: the sweep meets them in
    // the lists' order, so that it reads the lists and not every entry's
    // object.
    std::vector<Component*> m_deadComponents;
    std::vector<GameObject*> m_deadObjects;
    std::uint64_t m_nextCreationOrder = 0;
    std::uint64_t m_nextObjectOrder = 0;
    // FixedUpdate, Update, LateUpdate: what the frame loop walks.
    std::array<FrameHookList, 3> m_hookLists;
    std::unique_ptr<IComponentInjector> m_injector;
    bool m_injectorPrepared = false;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : m_components) {
        if (c->m_destroyPending || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
        if (auto* typed = dynamic_cast<T*>(c)) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (Component* c : m_components) {
        if (c->m_destroyPending || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
        if (auto* typed = dynamic_cast<T*>(c)) found.push_back(typed);
    }
    return found;
}

// Deferred destruction: the object (with everything below it) or the
// component goes away at the end of the current frame.
void Destroy(GameObject& object);
void Destroy(Component& component);

}  // namespace Engine
