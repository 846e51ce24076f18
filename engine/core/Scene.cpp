#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneManager.h"

namespace Engine {

Scene::Scene(SceneManager& manager, std::string name, int buildIndex)
    : m_manager(manager),
      m_name(std::move(name)),
      m_buildIndex(buildIndex),
      m_hookLists{FrameHookList(Component::kFixedUpdateHook), FrameHookList(Component::kUpdateHook),
                  FrameHookList(Component::kLateUpdateHook)} {}

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    AdoptObject(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *m_objects.back();
    m_roots.push_back(&object);
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

int Scene::RootIndexOf(const GameObject& object) const {
    const auto it = std::find(m_roots.begin(), m_roots.end(), &object);
    return it == m_roots.end() ? -1 : static_cast<int>(it - m_roots.begin());
}

// Brings the root list in line with the parent link and changes nothing when they already agree.
// An object that becomes a root goes to the end.
void Scene::UpdateRootMembership(GameObject& object) {
    const bool isRoot = object.transform().parent() == nullptr;
    const bool listed = RootIndexOf(object) >= 0;
    if (isRoot && !listed) m_roots.push_back(&object);
    if (!isRoot && listed) std::erase(m_roots, &object);
}

void Scene::MoveSubtreeTo(GameObject& root, Scene& target) {
    std::vector<GameObject*> subtree;
    const auto collect = [&](auto& self, GameObject& object) -> void {
        subtree.push_back(&object);
        for (Transform* child : object.transform().children()) self(self, child->gameObject());
    };
    collect(collect, root);

    std::erase(m_roots, &root);
    for (GameObject* object : subtree) {
        const auto owned = std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& p) { return p.get() == object; });
        target.AdoptObject(std::move(*owned));
        m_objects.erase(owned);
        object->m_scene = &target;
        if (object->m_deleteNow) target.NoteDeleted(*object);
        for (const auto& component : object->components()) {
            std::erase(m_components, component.get());
            for (FrameHookList& list : m_hookLists) list.Remove(*component);
            target.Enroll(*component);
            if (component->m_enabledCalled) target.OnComponentEnabled(*component);
        }
    }
    if (root.transform().parent() == nullptr) target.m_roots.push_back(&root);
}

void Scene::AdoptObject(std::unique_ptr<GameObject> object) {
    object->m_sceneOrder = m_nextObjectOrder++;
    m_objects.push_back(std::move(object));
}

void Scene::Enroll(Component& component) {
    component.m_creationOrder = m_nextCreationOrder++;
    m_components.push_back(&component);
    // Joining an object whose hooks are done: it goes with the object.
    if (component.m_deleteNow || component.gameObject().m_deleteNow) NoteDeleted(component);
}

void Scene::OnComponentEnabled(Component& component) {
    for (FrameHookList& list : m_hookLists) list.Add(component);
}

FrameHookList& Scene::hookList(unsigned char hookBit) {
    switch (hookBit) {
        case Component::kFixedUpdateHook: return m_hookLists[0];
        case Component::kUpdateHook: return m_hookLists[1];
        default: return m_hookLists[2];
    }
}

template <class Entry, class Dead, class Order>
void Scene::DropInOrder(std::vector<Entry>& list, std::vector<Dead*>& dead, Order order) {
    if (dead.empty()) return;
    std::sort(dead.begin(), dead.end(), [&order](const Dead* a, const Dead* b) { return order(*a) < order(*b); });
    dead.erase(std::unique(dead.begin(), dead.end()), dead.end());
    const auto address = [](const Entry& entry) -> const Dead* { return &*entry; };
    std::size_t next = 0;
    std::erase_if(list, [&](const Entry& entry) {
        if (next == dead.size() || address(entry) != dead[next]) return false;
        ++next;
        return true;
    });
    if (next == dead.size()) return;
    // Met out of order: the rest is looked up one by one.
    const std::vector<Dead*> rest(dead.begin() + static_cast<std::ptrdiff_t>(next), dead.end());
    std::erase_if(list, [&](const Entry& entry) { return std::find(rest.begin(), rest.end(), address(entry)) != rest.end(); });
}

void Scene::SweepDeleted() {
    for (Component* c : m_deadComponents) {
        for (FrameHookList& list : m_hookLists) list.Remove(*c);
    }
    DropInOrder(m_components, m_deadComponents, [](const Component& c) { return c.m_creationOrder; });
    std::erase_if(m_roots, [](const GameObject* o) { return o->m_deleteNow; });
    DropInOrder(m_objects, m_deadObjects, [](const GameObject& o) { return o.m_sceneOrder; });
    m_deadComponents.clear();
    m_deadObjects.clear();
}

void Destroy(GameObject& object) { object.scene().manager().lifecycle().RequestDestroy(object); }

void Destroy(Component& component) { component.gameObject().scene().manager().lifecycle().RequestDestroy(component); }

}  // namespace Engine
