#pragma once
// SceneManager: the registered scenes, the loaded ones and their switching.
//
// Scenes are registered by name with a builder; the build index is the
// registration order. One scene is active at a time; beside it lives the
// scene of the objects kept across loads. A load replaces the active scene:
// the old one keeps running until the end of the frame after the request,
// then it is unloaded and the new one built and awakened; the operation is
// done from then on.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

namespace Engine {

class AsyncOperation {
public:
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] float progress() const { return m_done ? 1.0f : 0.0f; }
    // Runs at once when already done.
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    void Complete();

    bool m_done = false;
    std::vector<std::function<void()>> m_callbacks;
};

class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Later registrations of the same name replace the builder and keep the index.
    void RegisterScene(std::string name, SceneBuilder builder);
    [[nodiscard]] int sceneCountInBuildSettings() const { return static_cast<int>(m_registry.size()); }
    [[nodiscard]] int BuildIndexOf(std::string_view name) const;

    // nullptr when no scene of that name or index is registered.
    [[nodiscard]] std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    [[nodiscard]] std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Replaces the active scene now; for start-up and tests, between frames.
    // Throws std::invalid_argument for an unknown name.
    void LoadScene(std::string_view name);

    [[nodiscard]] Scene& activeScene() const { return *m_active; }
    [[nodiscard]] Scene& persistentScene() const { return *m_persistent; }
    // Moves the object's root, with everything below it, to the scene kept
    // across loads.
    void DontDestroyOnLoad(GameObject& object);

    // Persistent scene first, then the active one; creation order within each.
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Runs after a scene has been built and awakened.
    void OnSceneLoaded(std::function<void(Scene&)> callback) { m_sceneLoaded.push_back(std::move(callback)); }

    [[nodiscard]] Lifecycle& lifecycle() { return m_lifecycle; }

    // Frame loop entry points (Runtime).
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void EndOfFrame();
    // Every live component of the loaded scenes; `visit` must not destroy
    // objects immediately (Destroy is deferred anyway).
    void ForEachComponent(const std::function<void(Component&)>& visit) const;
    // Unloads everything (OnDisable, OnDestroy); the manager stays usable.
    void UnloadAll();

private:
    struct Registration {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;
        int framesLeft;
    };

    void SwitchTo(int buildIndex);
    void UpdateAll(void (Component::*hook)(), unsigned char hookBit);
    [[nodiscard]] std::vector<Scene*> LoadedScenes() const;

    Lifecycle m_lifecycle;
    std::vector<Registration> m_registry;
    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<Scene> m_active;
    std::vector<PendingLoad> m_pendingLoads;
    std::vector<std::function<void(Scene&)>> m_sceneLoaded;
};

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) const {
    for (Scene* scene : LoadedScenes()) {
        if (T* found = scene->FindObjectOfType<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (Scene* scene : LoadedScenes()) {
        for (T* c : scene->FindObjectsOfType<T>(includeInactive)) found.push_back(c);
    }
    return found;
}

}  // namespace Engine
