#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace Engine {
namespace {

// Lists each object before its children, which gives activation its parents-first order.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

// For walks that run no hook, so that the tree cannot change under them.
template <class Visit>
void VisitSubtree(GameObject& root, const Visit& visit) {
    visit(root);
    for (Transform* child : root.transform().children()) VisitSubtree(child->gameObject(), visit);
}

}  // namespace

void LogHookFailure(const Component& component, const std::exception_ptr& failure) { Log::Exception(failure, &component); }

void Lifecycle::Invoke(Component& component, void (Component::*hook)()) {
    Guarded(component, [&component, hook] { (component.*hook)(); });
}

void Lifecycle::EndBatch() {
    if (--m_batchDepth > 0) return;
    // Everything created in the batch is injected before anything wakes, so
    // an Awake may rely on its siblings' collaborators.
    const ScratchLists<WeakRef<Component>>::Lease newborn(m_components);
    newborn->swap(m_newborn);
    for (const auto& ref : *newborn) {
        if (Component* c = ref.get()) Birth(*c);
    }
    for (const auto& ref : *newborn) {
        if (Component* c = ref.get()) Refresh(*c);
    }
}

void Lifecycle::OnComponentAttached(Component& component) {
    if (m_batchDepth > 0) {
        m_newborn.emplace_back(component);
        return;
    }
    Birth(component);
    Refresh(component);
}

void Lifecycle::Birth(Component& component) {
    if (component.m_born) return;
    // Set even when the scene has no injector, since Refresh ignores components that are not born.
    component.m_born = true;
    Scene& scene = component.gameObject().scene();
    IComponentInjector* injector = scene.injector();
    if (!injector) return;
    if (!scene.m_injectorPrepared) {
        // Set before the call, so a component born while Prepare runs does not start it again.
        scene.m_injectorPrepared = true;
        injector->Prepare(scene);
    }
    // An injection failure is a configuration error the developer must see;
    // it propagates instead of leaving a half-wired component behind.
    injector->Inject(component);
}

// Can be called at any time: with nothing changed it calls no hook. On an inactive object it never
// wakes a component, so Awake waits for the first activation.
void Lifecycle::Refresh(Component& component) {
    if (!component.m_born || component.m_deleteNow) return;
    GameObject& object = component.gameObject();
    if (!object.activeInHierarchy()) {
        if (component.m_enabledCalled) Disable(component);
        return;
    }
    if (!component.m_awoken) {
        // Each flag is set before its hook, so a hook that leads back into Refresh does not run a
        // second time.
        component.m_awoken = true;
        Invoke(component, &Component::Awake);
    }
    // Evaluated after Awake, which may have disabled the component or deactivated its object. In
    // that case neither branch below runs, and the component gets no OnEnable and no OnDisable.
    const bool wanted = component.m_enabled && object.activeInHierarchy() && !component.m_deleteNow;
    if (wanted && !component.m_enabledCalled) {
        component.m_enabledCalled = true;
        object.scene().OnComponentEnabled(component);
        // Keeps one entry per component: enabled, disabled and enabled again before the starts
        // run, it is still queued once.
        if (!component.m_started && !component.m_startQueued) {
            component.m_startQueued = true;
            m_pendingStart.emplace_back(component);
        }
        Invoke(component, &Component::OnEnable);
    } else if (!wanted && component.m_enabledCalled) {
        Disable(component);
    }
}

void Lifecycle::Disable(Component& component) {
    component.m_enabledCalled = false;
    // Grows with each disable, so a value noted during one activation no longer matches in the
    // next.
    ++component.m_activationEpoch;
    Invoke(component, &Component::OnDisable);
}

void Lifecycle::OnActivationChanged(GameObject& root) {
    const ScratchLists<WeakRef<Component>>::Lease components(m_components);
    VisitSubtree(root, [&components](GameObject& object) {
        for (const auto& c : object.components()) components->emplace_back(*c);
    });
    for (const auto& ref : *components) {
        if (Component* c = ref.get()) Refresh(*c);
    }
}

void Lifecycle::OnEnabledChanged(Component& component) { Refresh(component); }

void Lifecycle::RunPendingStarts() {
    while (!m_pendingStart.empty()) {
        const ScratchLists<WeakRef<Component>>::Lease batch(m_components);
        batch->swap(m_pendingStart);
        for (const auto& ref : *batch) {
            Component* c = ref.get();
            if (!c) continue;
            c->m_startQueued = false;
            // A component disabled before its Start waits for its next
            // OnEnable, which queues it again.
            if (c->m_started || !c->m_enabledCalled) continue;
            c->m_started = true;
            Invoke(*c, &Component::Start);
        }
    }
}

void Lifecycle::RequestDestroy(GameObject& object) {
    if (object.m_destroyPending) return;
    VisitSubtree(object, [](GameObject& o) {
        o.m_destroyPending = true;
        for (const auto& c : o.components()) c->m_destroyPending = true;
    });
    m_destroyObjects.emplace_back(object);
}

void Lifecycle::RequestDestroy(Component& component) {
    if (component.m_destroyPending) return;
    component.m_destroyPending = true;
    // Lookups skip it from now on.
    component.transform().MarkRestructured();
    m_destroyComponents.emplace_back(component);
}

void Lifecycle::ProcessDestroyRequests() {
    const ScratchLists<Scene*>::Lease touched(m_scenes);
    std::vector<std::unique_ptr<Component>> graveyard;
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        const ScratchLists<WeakRef<GameObject>>::Lease objects(m_objectRefs);
        objects->swap(m_destroyObjects);
        for (const auto& ref : *objects) {
            GameObject* object = ref.get();
            if (!object || object->m_deleteNow) continue;
            touched->push_back(&object->scene());
            DestroyNow(*object);
        }
        const ScratchLists<WeakRef<Component>>::Lease components(m_components);
        components->swap(m_destroyComponents);
        for (const auto& ref : *components) {
            Component* c = ref.get();
            if (!c || c->m_deleteNow || c->gameObject().m_deleteNow) continue;
            touched->push_back(&c->gameObject().scene());
            DestroyComponentNow(*c);
            c->transform().MarkRestructured();
            auto& owned = c->gameObject().m_components;
            const auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == c; });
            graveyard.push_back(std::move(*it));
            owned.erase(it);
        }
    }
    std::sort(touched->begin(), touched->end());
    touched->erase(std::unique(touched->begin(), touched->end()), touched->end());
    for (Scene* scene : *touched) scene->SweepDeleted();
}

void Lifecycle::DestroyNow(GameObject& root) {
    const ScratchLists<GameObject*>::Lease lease(m_objects);
    std::vector<GameObject*>& subtree = *lease;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        o->m_destroyPending = true;
        for (const auto& c : o->components()) {
            c->m_destroyPending = true;
            if (c->m_enabledCalled) Disable(*c);
        }
    }
    for (GameObject* o : subtree) {
        for (const auto& c : o->components()) {
            if (c->m_awoken) Invoke(*c, &Component::OnDestroy);
        }
    }
    // OnDestroy may have parented new objects below the dying ones.
    root.transform().DetachFromParent();
    VisitSubtree(root, [](GameObject& o) {
        Scene& scene = o.scene();
        if (!o.m_deleteNow) {
            o.m_deleteNow = true;
            scene.NoteDeleted(o);
        }
        for (const auto& c : o.components()) {
            if (c->m_deleteNow) continue;
            c->m_deleteNow = true;
            scene.NoteDeleted(*c);
        }
    });
}

void Lifecycle::DestroyComponentNow(Component& component) {
    if (component.m_enabledCalled) Disable(component);
    if (component.m_awoken) Invoke(component, &Component::OnDestroy);
    if (component.m_deleteNow) return;
    component.m_deleteNow = true;
    component.gameObject().scene().NoteDeleted(component);
}

// Uses the ordinary queues, so requests already pending for other scenes are carried out here too.
void Lifecycle::DestroyAll(Scene& scene) {
    const std::vector<GameObject*> roots = scene.GetRootGameObjects();
    for (GameObject* root : roots) RequestDestroy(*root);
    ProcessDestroyRequests();
}

}  // namespace Engine
