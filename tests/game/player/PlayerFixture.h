/*
 * Builds a playable round in code and gives tests short ways to reach its parts. LoadRound
 * prepares the game data, registers Build under the scene's name, loads that scene and runs a
 * frame. Build runs again whenever the scene is reloaded, so each round gets new objects, while
 * the game data, the input settings and the recorded follow target live in the fixture and carry
 * over. The accessors search the current scene on every call, so they need a loaded round, and a
 * reference kept from before a reload must not be used after it.
 */
#pragma once
// A round with a player: camera, joystick under a canvas with its event
// system, the input handler, the round handler and the units handler with a
// test player whose guns record what they are told. One physics step per
// frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/di/SceneContext.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameRoundHandler.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/UnitsHandler.h"
#include "tests/game/core/GameCoreFixture.h"

namespace PlayerTesting {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using GameTemplate::Gameplay::PlayerBehaviour;
using GameTemplate::Gameplay::UnitsHandler;
using GameTemplate::Gameplay::Input::InputHandler;
using GameTemplate::Scripts::Gameplay::PhysicsMovementBehaviour;

// Serves both as the height of the joystick area and to flip y in Pointer, so the two cannot drift
// apart.
inline constexpr float kScreenHeight = 2340.0f;
inline constexpr float kCameraHalfHeight = 12.0f;
inline constexpr Vector3 kSpawn{0.0f, -3.0f, 0.0f};
// The joystick's base is 200 pixels wide: a deflection of 100 pixels is full.
inline constexpr float kStickHalfSize = 100.0f;

// Passes the container on to a function, which lets the fixture bind its own members through a
// lambda's captures.
class Installer final : public Engine::Di::MonoInstaller {
public:
    explicit Installer(std::function<void(Engine::Di::DiContainer&)> bindings) : _bindings(std::move(bindings)) {}
    void InstallBindings(Engine::Di::DiContainer& container) override { _bindings(container); }

private:
    std::function<void(Engine::Di::DiContainer&)> _bindings;
};

// A member of the fixture rather than a component, so it outlives a scene. The target is a plain
// pointer that is not owned; after a reload it is stale until SetTarget is called again.
struct RecordingFollow final : GameTemplate::Scripts::Gameplay::ICameraFollow {
    void SetTarget(Engine::Transform* value) override { target = value; }
    Engine::Transform* target = nullptr;
};

// One component plays both the upgradable gun and the aiming part, which is why PlayerTemplate
// passes the same address twice.
class GunStub final : public Engine::Component,
                      public GameTemplate::Gameplay::IUpgradableGun,
                      public GameTemplate::Gameplay::IAiming {
public:
    [[nodiscard]] float BulletSpeed() const override { return bulletSpeed; }
    void BulletSpeed(float value) override { bulletSpeed = value; }
    [[nodiscard]] float BulletDamage() const override { return bulletDamage; }
    void BulletDamage(float value) override { bulletDamage = value; }
    [[nodiscard]] float FireCooldown() const override { return fireCooldown; }
    void FireCooldown(float value) override { fireCooldown = value; }
    void SetData(float maxDistanceForShooting, Engine::LayerMask enemiesLayer) override {
        range = maxDistanceForShooting;
        targets = enemiesLayer;
    }

    // Tests expect results worked out from these three values, so a change here changes the
    // numbers they have to check.
    float bulletSpeed = 20.0f;
    float bulletDamage = 10.0f;
    float fireCooldown = 0.4f;
    // Starts at 0 so that a test finding the configured range knows SetData was called.
    float range = 0.0f;
    Engine::LayerMask targets;
};

// Has no behaviour: tests look only at the active flag of the object that carries it.
class WeaponStub final : public Engine::Component {};

// The order matters. PlayerTemplate passes the weapons to PlayerBehaviourDef by index, so swapping
// two names would tie a skill or level to the wrong object, and the tests, which go by name, would
// fail.
inline const char* const kWeaponNames[] = {"Laser",         "OrbitalBullet",   "ExplosiveWeapon",
                                           "ChainLightning", "BlackHoleWeapon", "HomingRocketWeapon"};

// A round body on no particular layer, without gravity, with every gun.
inline Engine::PrefabRef PlayerTemplate() {
    // The lambda captures nothing: what it builds is wired only to components it has just added
    // under the same root, so two players never share a gun or a weapon.
    return std::make_shared<const Engine::Prefab>("Player", [](GameObject& root) {
        auto& body = root.AddComponent<Engine::Rigidbody2D>();
        body.gravityScale(0.0f);
        body.freezeRotation(true);
        root.AddComponent<Engine::CircleCollider2D>();
        auto& sprite = root.AddComponent<Engine::Render::SpriteRenderer>();
        auto& unit = root.AddComponent<GameTemplate::Gameplay::UnitBehaviour>(
            GameTemplate::Gameplay::UnitBehaviourDef{GameTemplate::Scripts::GameData::UnitType::Player});
        auto& mover = root.AddComponent<PhysicsMovementBehaviour>(
            GameTemplate::Scripts::Gameplay::PhysicsMovementBehaviourDef{&sprite});
        auto& gun = root.AddComponent<GunStub>();
        std::vector<Engine::Component*> weapons;
        for (const char* name : kWeaponNames) {
            // The weapons are direct children of the root, where WeaponOn looks for them. Their
            // active flags are not touched here, so which of them are on after loading is up to
            // the code under test.
            weapons.push_back(&root.scene().CreateGameObject(name, &root.transform()).AddComponent<WeaponStub>());
        }
        // Added last because its def holds the addresses of the mover, the unit, the gun and the
        // weapons, which must exist by then.
        root.AddComponent<PlayerBehaviour>(GameTemplate::Gameplay::PlayerBehaviourDef{
            &mover, &unit, {&gun, &gun, weapons[0], weapons[1], weapons[2], weapons[3], weapons[4], weapons[5]}});
    });
}

class PlayerTest : public GameCoreTesting::GameCoreTest {
protected:
    // Player speed 10, inertia 1 (no damping), 10 hit points, unless
    // `values` say otherwise.
    void LoadRound(const Engine::Json& values = Engine::Json::object()) {
        Engine::Json playerData = {
            {"_unitData", {{"_speed", 10.0}, {"_inertia", 1.0}, {"_hp", 10}, {"_unitType", 0}}},
            {"_shootingData", {{"_maxDistanceForShooting", 15.0}, {"_layerMask", 1792}}}};
        Engine::Json all = {{"_playerData", playerData}};
        // The second argument merges nested objects instead of replacing them. A test that passes
        // {"_playerData": {"_unitData": {"_speed": 3}}} changes the speed alone and keeps the
        // inertia, the 10 hit points and the shooting data.
        all.update(values, true);
        gameData = MakeGameData(all);
        runtime.clock().frameStep(Engine::Clock::kDefaultFixedDeltaTime);
        // Registered before the first load so that this load counts too: roundsBuilt is 1 when
        // LoadRound returns and 2 after one lost round.
        runtime.scenes().OnSceneLoaded([this](Engine::Scene&) { ++roundsBuilt; });
        runtime.scenes().RegisterScene("GamePlayScene", [this](Engine::Scene& scene) { Build(scene); });
        runtime.scenes().LoadScene("GamePlayScene");
        runtime.Frame();
    }

    // Dereferences the search result without a check, as the other accessors do, so call it only
    // once LoadRound has run.
    [[nodiscard]] UnitsHandler& units() { return *runtime.scenes().FindObjectOfType<UnitsHandler>(); }
    [[nodiscard]] PlayerBehaviour& player() { return *units().PlayerBehaviour(); }
    [[nodiscard]] PhysicsMovementBehaviour& mover() {
        return *player().GetComponent<PhysicsMovementBehaviour>();
    }
    [[nodiscard]] Engine::Rigidbody2D& body() { return *player().GetComponent<Engine::Rigidbody2D>(); }
    [[nodiscard]] GunStub& gun() { return *player().GetComponent<GunStub>(); }
    [[nodiscard]] InputHandler& input() { return *runtime.scenes().FindObjectOfType<InputHandler>(); }

    // Pointer events in bottom-left pixels, as the event system takes them.
    void Press(Vector2 at) { Pointer(Engine::Input::PointerPhase::Down, at); }
    void Drag(Vector2 to) { Pointer(Engine::Input::PointerPhase::Move, to); }
    void Release(Vector2 at) { Pointer(Engine::Input::PointerPhase::Up, at); }
    // Holds the stick deflected by `offset` pixels from where it was pressed.
    void HoldStick(Vector2 offset) {
        // Half the width of the 1080 pixel area and far enough from its edges for a full
        // deflection either way. An offset of {50, 0} moves the pointer to {590, 800}. No release
        // follows, so the stick stays held until the test or the game lets go.
        const Vector2 centre{540.0f, 800.0f};
        Press(centre);
        Drag(centre + offset);
    }

    std::shared_ptr<GameCoreTesting::GameData> gameData;
    // Build reads this, so a test that wants other input settings must change it before LoadRound.
    GameTemplate::Gameplay::Input::InputHandlerDef inputDef;
    RecordingFollow follow;
    int roundsBuilt = 0;

private:
    // The helpers count y from the bottom of the screen and the event counts it from the top: 800
    // becomes 2340 - 800 = 1540.
    void Pointer(Engine::Input::PointerPhase phase, Vector2 at) {
        events->ProcessPointerEvent({0, phase, {at.x, kScreenHeight - at.y}});
    }

    void Build(Engine::Scene& scene) {
        // Set before any object is created, so the injector is in place for all the components
        // added below.
        scene.SetInjector(std::make_unique<Engine::Di::SceneContext>(scene));
        // The units handler and the input handler do not exist yet at this point. Their bindings
        // only say to look in the hierarchy, while the game data and the follow are bound to the
        // fixture's own instances, which the tests can read.
        scene.CreateGameObject("Installer").AddComponent<Installer>([this](Engine::Di::DiContainer& c) {
            c.Bind<GameCoreTesting::GameData>().FromInstance(*gameData);
            c.Bind<UnitsHandler>().FromComponentInHierarchy();
            c.Bind<InputHandler>().FromComponentInHierarchy();
            c.Bind<GameTemplate::Scripts::Gameplay::ICameraFollow>().FromInstance(follow);
        });
        scene.CreateGameObject("Main Camera").AddComponent<Engine::Render::Camera>().orthographicSize(kCameraHalfHeight);
        // Replaced on every build, so pointer events go to the current round's event system. It is
        // null before the first load.
        events = &scene.CreateGameObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
        BuildJoystick(scene);
        scene.CreateGameObject("InputHandler").AddComponent<InputHandler>(inputDef);
        scene.CreateGameObject("GameRoundHandler").AddComponent<GameTemplate::Gameplay::GameRoundHandler>();
        // Created before the units handler, whose def takes the address of this transform.
        GameObject& spawnPoint = scene.CreateGameObject("PlayerSpawnPoint");
        spawnPoint.transform().position(kSpawn);
        scene.CreateGameObject("UnitsHandler")
            .AddComponent<UnitsHandler>(
                GameTemplate::Gameplay::UnitsHandlerDef{&spawnPoint.transform(), PlayerTemplate()});
    }

    // Anchors and pivot all sit at the bottom-left corner. As both anchors coincide, sizeDelta is
    // the size itself and not a difference from the parent's size.
    static Engine::UI::RectTransform& Rect(GameObject& object, Vector2 size) {
        auto& rect = Engine::UI::RectTransform::Of(object);
        rect.anchorMin({0, 0});
        rect.anchorMax({0, 0});
        rect.pivot({0, 0});
        rect.sizeDelta(size);
        return rect;
    }

    static void BuildJoystick(Engine::Scene& scene) {
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Engine::UI::Canvas>();
        GameObject& area = scene.CreateGameObject("JoystickArea", &canvas.transform());
        Rect(area, {1080.0f, kScreenHeight});
        // Gives the area a graphic for the event system to hit; the joystick on the same object
        // then receives the press.
        area.AddComponent<Engine::UI::Image>();
        auto& joystick = area.AddComponent<Engine::UI::FloatingJoystick>();
        GameObject& base = scene.CreateGameObject("Base", &area.transform());
        auto& baseRect = Rect(base, {2.0f * kStickHalfSize, 2.0f * kStickHalfSize});
        // Overrides the corner pivot set by Rect, so the base is centred on the point where it is
        // placed.
        baseRect.pivot({0.5f, 0.5f});
        joystick.background(&baseRect);
    }

    Engine::UI::EventSystem* events = nullptr;
};

}  // namespace PlayerTesting
