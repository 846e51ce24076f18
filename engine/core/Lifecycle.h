#pragma once
// Lifecycle: births, activation, Start and deferred destruction of the
// components of every loaded scene. Owned by the SceneManager; the frame
// loop drives it. Hooks that throw are logged and the loop goes on.

#include <exception>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ScratchLists.h"

namespace Engine {

class Component;
class GameObject;
class Scene;

void LogHookFailure(const Component& component, const std::exception_ptr& failure);

class Lifecycle {
public:
    // While a batch is open, new components wait: at the end of the outermost
    // batch they are all injected first, then awakened in creation order.
    void BeginBatch() { ++m_batchDepth; }
    void EndBatch();

    void OnComponentAttached(Component& component);
    // Call after an object's activeInHierarchy may have changed.
    void OnActivationChanged(GameObject& root);
    void OnEnabledChanged(Component& component);

    void RunPendingStarts();
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    // Destroys what was requested this frame, including what OnDestroy
    // requests in turn.
    void ProcessDestroyRequests();
    // Immediate teardown of a whole scene (unload, shutdown).
    void DestroyAll(Scene& scene);

    static void Invoke(Component& component, void (Component::*hook)());
    // Runs `call` for `component`, logging what it throws instead of
    // letting one component stop the frame.
    template <class Call>
    static void Guarded(Component& component, Call&& call);

private:
    void Birth(Component& component);
    void Refresh(Component& component);
    void Disable(Component& component);
    void DestroyNow(GameObject& root);
    void DestroyComponentNow(Component& component);

    int m_batchDepth = 0;
    std::vector<WeakRef<Component>> m_newborn;
    std::vector<WeakRef<Component>> m_pendingStart;
    std::vector<WeakRef<GameObject>> m_destroyObjects;
    std::vector<WeakRef<Component>> m_destroyComponents;
    // The walks' working lists, kept so that a frame's births, activations
    // and destructions reuse their storage.
    ScratchLists<WeakRef<Component>> m_components;
    ScratchLists<WeakRef<GameObject>> m_objectRefs;
    ScratchLists<GameObject*> m_objects;
    ScratchLists<Scene*> m_scenes;
};

template <class Call>
void Lifecycle::Guarded(Component& component, Call&& call) {
    try {
        call();
    } catch (...) {
        LogHookFailure(component, std::current_exception());
    }
}

// Opens a creation batch on the active lifecycle for its lifetime.
class CreationBatch {
public:
    explicit CreationBatch(Lifecycle& lifecycle) : m_lifecycle(lifecycle) { m_lifecycle.BeginBatch(); }
    ~CreationBatch() { m_lifecycle.EndBatch(); }
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

private:
    Lifecycle& m_lifecycle;
};

}  // namespace Engine
