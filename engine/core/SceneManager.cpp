/*
 * Switches between registered scenes and drives the frame hooks of the two loaded ones, persistent
 * before active. Asynchronous loads wait in a queue that EndOfFrame works off, while LoadScene
 * switches at once; both end in SwitchTo. Destruction requests are processed before a queued
 * switch, and an operation completes only after its scene is in place.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (m_done) {
        callback();
        return;
    }
    m_callbacks.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
    // Set before the callbacks run, so one that registers another callback on this operation has
    // it called at once. The swap keeps the list being walked out of reach of such calls.
    m_done = true;
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(m_callbacks);
    for (auto& callback : callbacks) callback();
}

SceneManager::SceneManager()
    : m_persistent(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)),
      m_active(std::make_unique<Scene>(*this, "Untitled", -1)) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    const int existing = BuildIndexOf(name);
    if (existing >= 0) {
        m_registry[static_cast<size_t>(existing)].builder = std::move(builder);
        return;
    }
    m_registry.push_back({std::move(name), std::move(builder)});
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    const auto it = std::find_if(m_registry.begin(), m_registry.end(), [&](const Registration& r) { return r.name == name; });
    return it == m_registry.end() ? -1 : static_cast<int>(it - m_registry.begin());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    return LoadSceneAsync(BuildIndexOf(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    // The count of 1 lets one EndOfFrame pass. The first call lowers it to 0 and returns, the
    // second switches. Only the front entry counts down, so of two loads requested together the
    // second switches at the fourth call.
    m_pendingLoads.push_back({buildIndex, operation, 1});
    return operation;
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    // Thrown before SwitchTo, so an unknown name leaves the active scene as it was.
    if (index < 0) throw std::invalid_argument("no scene named '" + std::string(name) + "' is registered");
    SwitchTo(index);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (&root.scene() == m_persistent.get()) return;
    root.scene().MoveSubtreeTo(root, *m_persistent);
}

std::vector<Scene*> SceneManager::LoadedScenes() const { return {m_persistent.get(), m_active.get()}; }

void SceneManager::SwitchTo(int buildIndex) {
    m_lifecycle.DestroyAll(*m_active);
    const Registration& registration = m_registry.at(static_cast<size_t>(buildIndex));
    // Replaced before the builder runs, so code that asks for activeScene() while building gets
    // the new scene.
    m_active = std::make_unique<Scene>(*this, registration.name, buildIndex);
    {
        // The inner block ends the batch before the loaded callbacks, which expect an awakened
        // scene.
        const CreationBatch batch(m_lifecycle);
        registration.builder(*m_active);
    }
    for (const auto& callback : m_sceneLoaded) callback(*m_active);
}

void SceneManager::UpdateAll(void (Component::*hook)(), unsigned char hookBit) {
    for (Scene* scene : {m_persistent.get(), m_active.get()}) {
        // Hooks may add components (they wait for Start), enable and
        // disable others, and move objects between scenes; destruction
        // waits for the frame end.
        scene->hookList(hookBit).Walk([hook, hookBit](Component& c) {
            // Tested right before each call, because a hook that ran earlier in the same walk may
            // have disabled this component or requested its destruction.
            if (c.m_started && c.m_enabledCalled && !c.m_destroyPending && (c.m_unusedHooks & hookBit) == 0) {
                Lifecycle::Invoke(c, hook);
            }
        });
    }
}

void SceneManager::FixedUpdate() { UpdateAll(&Component::FixedUpdate, Component::kFixedUpdateHook); }
void SceneManager::Update() { UpdateAll(&Component::Update, Component::kUpdateHook); }
void SceneManager::LateUpdate() { UpdateAll(&Component::LateUpdate, Component::kLateUpdateHook); }

void SceneManager::EndOfFrame() {
    m_lifecycle.ProcessDestroyRequests();
    if (m_pendingLoads.empty()) return;
    PendingLoad& next = m_pendingLoads.front();
    if (next.framesLeft-- > 0) return;
    // Copied because the erase ends the life of the entry that next refers to, while the index and
    // operation are still needed.
    const PendingLoad load = next;
    m_pendingLoads.erase(m_pendingLoads.begin());
    SwitchTo(load.buildIndex);
    load.operation->Complete();
}

void SceneManager::ForEachComponent(const std::function<void(Component&)>& visit) const {
    for (Scene* scene : LoadedScenes()) {
        // Walks by index and rereads the size, so visit may add components; those appended to this
        // scene are visited too.
        for (size_t i = 0; i < scene->m_components.size(); ++i) {
            Component* c = scene->m_components[i];
            if (!c->m_deleteNow) visit(*c);
        }
    }
}

void SceneManager::UnloadAll() {
    // Dropped loads never complete: their operations stay not done and their callbacks do not run.
    m_pendingLoads.clear();
    m_lifecycle.DestroyAll(*m_active);
    m_lifecycle.DestroyAll(*m_persistent);
}

}  // namespace Engine
