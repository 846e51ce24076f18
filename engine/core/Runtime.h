#pragma once
// Runtime: the frame loop and the engine systems around it. One exists at a
// time (Runtime::Current()); the executable and each test create their own.
//
// Frame order:
//   the frame seam (the frame's length, then its outside events taken in)
//   -> input -> Start of new components -> fixed steps (FixedUpdate, physics
//   step, contact notifications) -> Start -> Update -> routines and
//   main-thread continuations -> LateUpdate -> tweens -> render -> deferred
//   destruction and scene switches -> the frame seam's end (a recorder
//   writes the frame).
//
// Engine libraries plug into the loop as systems. A system is owned by the
// runtime, created on first request, and destroyed after the scenes have
// been unloaded, in reverse order of creation.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameProfiler.h"
#include "engine/core/FrameSeam.h"
#include "engine/core/SceneManager.h"

namespace Engine {

namespace detail {
// A small number for each system type, handed out on its first lookup: it
// places the type in every runtime's cache of systems, which a crowd's
// components reach thousands of times a frame (hashing the type's name each
// time cost more than some of the systems' own work).
std::size_t NewSystemSlot();
template <class S>
std::size_t SystemSlot() {
    static const std::size_t slot = NewSystemSlot();
    return slot;
}
}  // namespace detail

class IRuntimeSystem {
public:
    virtual ~IRuntimeSystem() = default;
    virtual void OnInput() {}
    virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}
    virtual void OnAfterUpdate() {}
    virtual void OnAfterLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
};

class Runtime {
public:
    struct Options {
        Clock::Mode clockMode = Clock::Mode::Virtual;
        double frameStep = Clock::kDefaultFrameStep;
        std::uint32_t seed = 5489u;
    };

    Runtime();
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that exists now; std::logic_error when there is none.
    [[nodiscard]] static Runtime& Current();
    [[nodiscard]] static Runtime* TryCurrent();

    [[nodiscard]] Clock& clock() { return m_clock; }
    [[nodiscard]] SceneManager& scenes() { return m_scenes; }
    // Where everything from outside the simulation comes in (see FrameSeam).
    [[nodiscard]] FrameSeam& seam() { return m_seam; }
    // Off unless started (stress runs); systems charge their work to its phases.
    [[nodiscard]] FrameProfiler& profiler() { return m_profiler; }

    // The system of type S, created with S's default constructor on first use.
    template <class S>
    S& System();
    template <class S>
    [[nodiscard]] S* FindSystem() const;

    void Frame();
    void RunFrames(int count);
    // Runs frames until `seconds` of unscaled time have passed.
    void RunFor(double seconds);

    // Application notifications, forwarded to every live component.
    void NotifyApplicationPause(bool paused);
    // Components first, then the quit handlers (e.g. saving the settings);
    // idempotent.
    void NotifyApplicationQuit();
    void AddQuitHandler(std::function<void()> handler) { m_quitHandlers.push_back(std::move(handler)); }
    [[nodiscard]] bool isPaused() const { return m_paused; }

    void RequestQuit() { m_quitRequested = true; }
    [[nodiscard]] bool quitRequested() const { return m_quitRequested; }

    // For a failure inside a frame that the game cannot go on from (a screen
    // that cannot be built, a question that must be answered but cannot be
    // shown): asks to quit and keeps the first such failure, which the run's
    // owner reports once the frames have stopped, ending the program with a
    // non-zero exit code. Null while the run has not failed.
    void Fail(std::exception_ptr failure);
    [[nodiscard]] const std::exception_ptr& failure() const { return m_failure; }

private:
    template <class Call>
    void ForEachSystem(Call&& call);
    // The map's entry for `type`, remembered in the cache at `slot` once found.
    [[nodiscard]] IRuntimeSystem* FindSystem(const std::type_info& type, std::size_t slot) const;

    Clock m_clock;
    FrameSeam m_seam;
    FrameProfiler m_profiler;
    SceneManager m_scenes;
    std::vector<std::unique_ptr<IRuntimeSystem>> m_systems;
    // The map decides which system a type has; the cache only remembers its
    // answers (a type that got two slots, one in each of two shared
    // libraries, still finds its one system).
    std::unordered_map<std::type_index, IRuntimeSystem*> m_systemsByType;
    mutable std::vector<IRuntimeSystem*> m_systemsBySlot;
    std::vector<std::function<void()>> m_quitHandlers;
    bool m_paused = false;
    bool m_quitNotified = false;
    bool m_quitRequested = false;
    std::exception_ptr m_failure;
};

template <class S>
S& Runtime::System() {
    static_assert(std::is_base_of_v<IRuntimeSystem, S>, "a runtime system implements IRuntimeSystem");
    if (S* existing = FindSystem<S>()) return *existing;
    auto created = std::make_unique<S>();
    S& system = *created;
    m_systems.push_back(std::move(created));
    m_systemsByType[std::type_index(typeid(S))] = &system;
    return system;
}

template <class S>
S* Runtime::FindSystem() const {
    const std::size_t slot = detail::SystemSlot<S>();
    if (slot < m_systemsBySlot.size() && m_systemsBySlot[slot] != nullptr) return static_cast<S*>(m_systemsBySlot[slot]);
    return static_cast<S*>(FindSystem(typeid(S), slot));
}

// Shorthands for the current runtime's clock and scenes.
namespace Time {
[[nodiscard]] Clock& clock();
[[nodiscard]] inline float deltaTime() { return clock().deltaTime(); }
[[nodiscard]] inline float unscaledDeltaTime() { return clock().unscaledDeltaTime(); }
[[nodiscard]] inline float fixedDeltaTime() { return clock().fixedDeltaTime(); }
[[nodiscard]] inline float time() { return clock().time(); }
[[nodiscard]] inline float unscaledTime() { return clock().unscaledTime(); }
[[nodiscard]] inline double realtimeSinceStartup() { return clock().realtimeSinceStartup(); }
[[nodiscard]] inline float timeScale() { return clock().timeScale(); }
inline void timeScale(float value) { clock().timeScale(value); }
[[nodiscard]] inline std::int64_t frameCount() { return clock().frameCount(); }
}  // namespace Time

[[nodiscard]] SceneManager& Scenes();

template <class T>
[[nodiscard]] T* FindObjectOfType(bool includeInactive = false) {
    return Scenes().FindObjectOfType<T>(includeInactive);
}
template <class T>
[[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Scenes().FindObjectsOfType<T>(includeInactive);
}

}  // namespace Engine
