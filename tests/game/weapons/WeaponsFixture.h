#pragma once
// A small arena for the gun tests: a runtime whose frames last exactly one
// fixed step of 1/64 s (so that cooldowns add up without rounding), GameData
// built from a few JSON values, static enemies that record the damage they
// take (and may glow when struck by lightning), blocks, and guns whose
// pooled bullets log each launch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/IExplosionService.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/data/GameDataLoader.h"
#include "game/core/units/IDamageable.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/weapons/AimingBehaviour.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/FireBehaviour.h"
#include "game/weapons/MovementBehaviour.h"

namespace WeaponsTesting {

using namespace GameTemplate::Gameplay;
using Engine::GameObject;
using Engine::LayerMask;
using Engine::Vector2;
using Engine::Vector3;
using GameTemplate::Scripts::GameData::GameData;
using GameTemplate::Scripts::Utility::ExplosionType;

constexpr double kStep = 1.0 / 64.0;
constexpr int kTargets = 8;
constexpr int kShields = 9;  // hit by the bullets, never aimed at
constexpr int kBlocks = 11;
constexpr float kBulletRadius = 0.1f;

// The player's gun: aims up to 10 units, hits both enemy layers, fires every
// 8 frames; the enemies' bullets deal 5.
inline Engine::Json BaseData() {
    return Engine::ParseJson(R"({
        "_playerData": {"_shootingData": {"_bulletSpeed": 50, "_bulletDamage": 10, "_bulletMaxDistance": 30,
                                          "_fireCooldown": 0.125, "_layerMask": 768, "_maxDistanceForShooting": 10}},
        "_enemiesData": {"_shootingData": {"_bulletDamage": 5}},
        "_bossData": {"_bossShootForce": 64, "_bossShootCooldown": 1},
        "_explosionFireDuration": 0.25,
        "_playerBulletsBlocksCollision": true
    })", "test.json");
}

class DamageRecorder final : public Engine::Component, public IDamageable {
public:
    struct Hit {
        float value;
        Vector2 direction;
        // Game time of the hit.
        float time;
    };
    explicit DamageRecorder(float hp) : hp(hp) {}

    void MakeDamage(float value, Vector2 direction) override {
        hits.push_back({value, direction, Engine::Time::time()});
        hp -= value;
    }
    [[nodiscard]] float GetHp() const override { return hp; }

    float hp;
    std::vector<Hit> hits;
};

struct Effect {
    ExplosionType type;
    Vector3 position;
    float duration;
};

class EffectsLog final : public GameTemplate::Scripts::Utility::IExplosionService {
public:
    void StartEffect(ExplosionType type, Vector3 position, float duration, std::function<void()>) override {
        effects.push_back({type, position, duration});
    }
    std::vector<Effect> effects;
};

struct Launch {
    float time = 0.0f;
    GameObject* bullet = nullptr;
    // Read after the frame of the launch, before the bullet can be reused.
    BulletData data;
};

// Notes every time its bullet is taken from the pool.
class LaunchLog final : public Engine::Component {
public:
    explicit LaunchLog(std::vector<Launch>& launches) : m_launches(launches) {}

protected:
    void OnEnable() override { m_launches.push_back({Engine::Time::time(), &gameObject(), {}}); }

private:
    std::vector<Launch>& m_launches;
};

struct Gun {
    GameObject& object;
    FireBehaviour& fire;
    AimingBehaviour& aiming;
    SceneObjectPool& pool;
};

class WeaponsTest : public ::testing::Test {
protected:
    WeaponsTest() {
        runtime.clock().frameStep(kStep);
        runtime.clock().fixedDeltaTime(static_cast<float>(kStep));
    }

    // Replaces GameData with the base values patched by `patch`; before
    // anything is built.
    void UseData(const Engine::Json& patch) {
        Engine::Json values = BaseData();
        values.merge_patch(patch);
        gameData = std::make_shared<GameData>(
            GameTemplate::Scripts::GameData::GameDataLoader::FromJson(values, "test.json"));
    }

    Engine::Scene& scene() { return runtime.scenes().activeScene(); }

    GameObject& Make(const std::string& name, Vector3 position, int layer = 0) {
        GameObject& object = scene().CreateGameObject(name);
        object.transform().position(position);
        object.layer(layer);
        return object;
    }

    DamageRecorder& MakeEnemy(const std::string& name, Vector3 position, int layer = kTargets, float hp = 100.0f) {
        GameObject& enemy = Make(name, position, layer);
        enemy.AddComponent<Engine::CircleCollider2D>(0.5f);
        return enemy.AddComponent<DamageRecorder>(hp);
    }

    // Gives an enemy the lightning glow, which shows as a Lighting effect.
    void AddGlow(DamageRecorder& enemy) {
        enemy.gameObject().AddComponent<EnemyBehaviour>().Construct(*gameData, &effects);
    }

    [[nodiscard]] int EffectsOf(ExplosionType type) const {
        int count = 0;
        for (const Effect& effect : effects.effects) count += effect.type == type ? 1 : 0;
        return count;
    }

    void MakeBlock(Vector2 position, Vector2 size) {
        Make("Block", position, kBlocks).AddComponent<Engine::BoxCollider2D>(size);
    }

    Engine::PrefabRef BulletTemplate() {
        return std::make_shared<const Engine::Prefab>("Bullet", [this](GameObject& root) {
            root.layer(7);
            auto& body = root.AddComponent<Engine::Rigidbody2D>();
            body.bodyType(Engine::RigidbodyType2D::Kinematic);
            root.AddComponent<Engine::CircleCollider2D>(kBulletRadius).isTrigger(true);
            auto& mover = root.AddComponent<MovementBehaviour>();
            root.AddComponent<BulletBehaviour>(BulletBehaviourDef{LayerMask::Of(kBlocks), &mover, 0.0f})
                .Construct(*gameData, &effects);
            root.AddComponent<LaunchLog>(launches);
        });
    }

    // A gun at `position` that aims at nothing until SetData.
    Gun MakeGun(Vector3 position, Engine::PrefabRef bullets = nullptr, bool isBoss = false,
                GameTemplate::Scripts::GameData::UnitType unitType = GameTemplate::Scripts::GameData::UnitType::Player,
                Engine::Transform* parent = nullptr) {
        auto& pool = scene().CreateGameObject("BulletPool").AddComponent<SceneObjectPool>(
            SceneObjectPoolDef{bullets ? bullets : BulletTemplate(), 4, 16});
        GameObject& shooter = scene().CreateGameObject("Shooter", parent);
        shooter.transform().position(position);
        auto& fire = shooter.AddComponent<FireBehaviour>(FireBehaviourDef{isBoss, unitType, &pool, nullptr});
        fire.Construct(*gameData);
        auto& aiming = shooter.AddComponent<AimingBehaviour>(AimingBehaviourDef{&fire, LayerMask::Of(kBlocks)});
        aiming.Construct(*gameData);
        return {shooter, fire, aiming, pool};
    }

    // Runs frames, filling in the data of the bullets launched meanwhile.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame();
            for (Launch& launch : launches) {
                if (launch.data.NeedToDisableCallback) continue;
                if (auto* bullet = launch.bullet->GetComponent<BulletBehaviour>()) launch.data = bullet->BulletData();
            }
        }
    }

    std::shared_ptr<GameData> gameData =
        std::make_shared<GameData>(GameTemplate::Scripts::GameData::GameDataLoader::FromJson(BaseData(), "test.json"));
    EffectsLog effects;
    std::vector<Launch> launches;
    // Last, so that the scenes go before what their components borrow.
    Engine::Runtime runtime;
};

}  // namespace WeaponsTesting
