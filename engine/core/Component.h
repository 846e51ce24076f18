#pragma once
// Component: behaviour attached to a game object, driven by the frame loop.
//
// Lifecycle (each hook runs on the main thread):
//   Awake       once, when the object is first active after the component's
//               birth (birth = injection, see Scene); even if disabled.
//   OnEnable    each time the component becomes enabled on an active object.
//   Start       once, before the first FixedUpdate/Update after its first
//               OnEnable.
//   FixedUpdate each fixed step (game time), before the physics step.
//   Update      each frame.  LateUpdate  each frame, after every Update and
//               after the routines.
//   OnDisable   when disabled, deactivated or destroyed while enabled.
//   OnDestroy   at the end of the frame in which it (or its object) was
//               destroyed, if it was ever awake.
// A component never gets Update before Start. Components may create and
// destroy objects from any hook; destruction always waits for the end of the
// frame, so pointers stay valid until then (use WeakRef beyond a frame).

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
namespace Di {
class DiContainer;
}

class Component : public Object {
public:
    ~Component() override = default;

    [[nodiscard]] GameObject& gameObject() const { return *m_gameObject; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] const std::string& name() const;

    [[nodiscard]] bool enabled() const { return m_enabled; }
    void enabled(bool value);
    // Enabled on an object that is active in the hierarchy, and awake.
    [[nodiscard]] bool isActiveAndEnabled() const { return m_enabledCalled; }

    template <class T>
    [[nodiscard]] T* GetComponent() const;

    // Grows each time the component is disabled or destroyed; work scheduled
    // for the component (routines, delayed calls) remembers the value it
    // started with and stops when it changes.
    [[nodiscard]] unsigned activationEpoch() const { return m_activationEpoch; }

    // Receives the component's collaborators from the scene's container,
    // before Awake. Components that need collaborators override it and
    // resolve them (typically forwarding to a `Construct` of their own).
    virtual void InjectDependencies(Di::DiContainer& container);

protected:
    Component() = default;

    static constexpr unsigned char kFixedUpdateHook = 1;
    static constexpr unsigned char kUpdateHook = 2;
    static constexpr unsigned char kLateUpdateHook = 4;
    static constexpr unsigned char kTriggerEnterHook = 8;
    static constexpr unsigned char kTriggerExitHook = 16;
    static constexpr unsigned char kCollisionEnterHook = 32;
    static constexpr unsigned char kCollisionExitHook = 64;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame loop skips a per-frame hook that a component's class does
    // not override: the base's empty hook marks itself unused when it first
    // runs. (So an override must not call these base versions.)
    virtual void FixedUpdate() { m_unusedHooks |= kFixedUpdateHook; }
    virtual void Update() { m_unusedHooks |= kUpdateHook; }
    virtual void LateUpdate() { m_unusedHooks |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The object's layer changed (the physics files colliders by layer).
    virtual void OnLayerChanged() {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contact notifications, delivered after the physics step that found them.
    // Like the per-frame hooks, one a class does not override marks itself
    // unused when it first runs, and contacts pass the component by after that.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) { m_unusedHooks |= kTriggerEnterHook; }
    virtual void OnTriggerExit2D(Collider2D& /*other*/) { m_unusedHooks |= kTriggerExitHook; }
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) { m_unusedHooks |= kCollisionEnterHook; }
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) { m_unusedHooks |= kCollisionExitHook; }

private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class ComponentDispatch;
    friend class Lifecycle;
    friend class FrameHookList;

    GameObject* m_gameObject = nullptr;
    std::uint64_t m_creationOrder = 0;  // place among its scene's components
    bool m_enabled = true;
    bool m_born = false;          // injected and released to the lifecycle
    bool m_awoken = false;
    bool m_enabledCalled = false; // OnEnable ran and OnDisable did not yet
    bool m_startQueued = false;
    bool m_started = false;
    bool m_destroyPending = false;
    bool m_deleteNow = false;      // hooks done; removed by the next sweep
    unsigned char m_unusedHooks = 0;  // per-frame and contact hooks found not overridden
    unsigned char m_listedHooks = 0;  // in its scene's FrameHookList of these hooks
    unsigned m_activationEpoch = 0;
};

// The engine's way into the protected hooks; for engine systems (physics
// contacts, application notifications), not for game code.
class ComponentDispatch {
public:
    // False once the contact hook is known not to be overridden.
    [[nodiscard]] static bool MayWantContact(const Component& c, bool trigger, bool entered) {
        const unsigned char hook = trigger ? (entered ? Component::kTriggerEnterHook : Component::kTriggerExitHook)
                                           : (entered ? Component::kCollisionEnterHook : Component::kCollisionExitHook);
        return (c.m_unusedHooks & hook) == 0;
    }
    static void TriggerEnter(Component& c, Collider2D& other) { c.OnTriggerEnter2D(other); }
    static void TriggerExit(Component& c, Collider2D& other) { c.OnTriggerExit2D(other); }
    static void CollisionEnter(Component& c, const Collision2D& collision) { c.OnCollisionEnter2D(collision); }
    static void CollisionExit(Component& c, const Collision2D& collision) { c.OnCollisionExit2D(collision); }
    static void ApplicationPause(Component& c, bool paused) { c.OnApplicationPause(paused); }
    static void ApplicationQuit(Component& c) { c.OnApplicationQuit(); }
};

}  // namespace Engine

// GetComponent and the game object itself: components and their objects are
// always used together.
#include "engine/core/GameObject.h"
