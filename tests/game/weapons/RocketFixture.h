#pragma once
// The rocket weapons' arena, on top of the gun tests' one (frames of one
// fixed step of 1/64 s, recording enemies and effects): falling bodies for
// the black holes, and pools of rockets, holes and homing rockets whose
// objects are noted as they are taken out.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/weapons/BlackHole.h"
#include "game/weapons/BlackHoleWeapon.h"
#include "game/weapons/HomingRocket.h"
#include "game/weapons/HomingRocketWeapon.h"
#include "game/weapons/Rocket.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace RocketTesting {

using namespace WeaponsTesting;
namespace Shooting = GameTemplate::Scripts::Gameplay::Shooting;

// An object taken from a pool, and the game time when it was.
struct Spawn {
    float time = 0.0f;
    Engine::WeakRef<GameObject> object;
};

class SpawnLog final : public Engine::Component {
public:
    explicit SpawnLog(std::vector<Spawn>& spawns) : m_spawns(spawns) {}

protected:
    void OnEnable() override { m_spawns.push_back({Engine::Time::time(), &gameObject()}); }

private:
    std::vector<Spawn>& m_spawns;
};

class RocketTest : public WeaponsTest {
protected:
    // A dynamic body of radius 0.5 on the target layer that records the
    // damage it takes.
    DamageRecorder& MakeBody(const std::string& name, Vector3 position, float gravityScale = 1.0f) {
        DamageRecorder& body = MakeEnemy(name, position);
        body.gameObject().AddComponent<Engine::Rigidbody2D>().gravityScale(gravityScale);
        return body;
    }

    static Engine::Rigidbody2D& BodyOf(const Engine::Component& component) {
        return *component.gameObject().GetComponent<Engine::Rigidbody2D>();
    }

    SceneObjectPool& MakePool(Engine::PrefabRef itemTemplate) {
        return scene().CreateGameObject("Pool").AddComponent<SceneObjectPool>(
            SceneObjectPoolDef{std::move(itemTemplate), 4, 16});
    }

    // Holes that pull the target layer.
    SceneObjectPool& HolePool() {
        return MakePool(std::make_shared<const Engine::Prefab>("BlackHole", [this](GameObject& root) {
            root.AddComponent<Shooting::BlackHole>(Shooting::BlackHoleDef{LayerMask::Of(kTargets)})
                .Construct(*gameData);
            root.AddComponent<SpawnLog>(holes);
        }));
    }

    Shooting::BlackHole& OpenHole(Vector3 position) {
        auto& hole = Make("BlackHole", position)
                         .AddComponent<Shooting::BlackHole>(Shooting::BlackHoleDef{LayerMask::Of(kTargets)});
        hole.Construct(*gameData);
        return hole;
    }

    SceneObjectPool& RocketPool(SceneObjectPool* holePool) {
        return MakePool(std::make_shared<const Engine::Prefab>("Rocket", [this, holePool](GameObject& root) {
            root.AddComponent<Shooting::Rocket>().Construct(*gameData, holePool, &effects);
            root.AddComponent<SpawnLog>(rockets);
        }));
    }

    // Homing rockets: small kinematic triggers that burst on the blocks.
    SceneObjectPool& HomingRocketPool() {
        return MakePool(std::make_shared<const Engine::Prefab>("HomingRocket", [this](GameObject& root) {
            root.AddComponent<Engine::Rigidbody2D>().bodyType(Engine::RigidbodyType2D::Kinematic);
            root.AddComponent<Engine::CircleCollider2D>(0.1f).isTrigger(true);
            root.AddComponent<Shooting::HomingRocket>(Shooting::HomingRocketDef{LayerMask::Of(kBlocks)})
                .Construct(*gameData, &effects);
            root.AddComponent<SpawnLog>(rockets);
        }));
    }

    // Seconds of game time as whole frames.
    void Seconds(double seconds) { runtime.RunFrames(static_cast<int>(seconds / kStep + 0.5)); }

    std::vector<Spawn> rockets;
    std::vector<Spawn> holes;
};

}  // namespace RocketTesting
