#include <memory>
#include <string>
#include <vector>

#include "engine/di/SceneContext.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/TextRenderer.h"
#include "game/core/units/IExplosive.h"
#include "game/core/units/UnitBehaviour.h"
#include "game/records/ExplosionEvent.h"
#include "game/records/UnitDied.h"
#include "game/records/UnitSpawned.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using GameCoreTesting::EventCounter;
using GameCoreTesting::GameCoreTest;
using GameTemplate::Events::Gameplay::ExplosionEvent;
using GameTemplate::Events::Gameplay::UnitDied;
using GameTemplate::Events::Gameplay::UnitSpawned;
using GameTemplate::Gameplay::SceneObjectPool;
using GameTemplate::Gameplay::SceneObjectPoolDef;
using GameTemplate::Gameplay::UnitBehaviour;
using GameTemplate::Gameplay::UnitBehaviourDef;
using GameTemplate::Scripts::GameData::UnitType;
using GameTemplate::Scripts::Utility::ExplosionType;
using QModules::EventsManager::Bind;
using QModules::EventsManager::EventBus;

// Shared by the prefab and by the expected velocities of the push test, so both change together.
constexpr float kEnemyMass = 5.0f;

struct StartedEffect {
    ExplosionType type;
    Vector3 position;
    float duration;
};

// Plays nothing and never calls the completion callback, so a unit that waited for it would not go
// on.
class RecordingEffects final : public GameTemplate::Scripts::Utility::IExplosionService {
public:
    void StartEffect(ExplosionType type, Vector3 position, float duration, std::function<void()>) override {
        started.push_back({type, position, duration});
        if (log != nullptr) log->push_back("effect");
    }
    std::vector<StartedEffect> started;
    // Optional. A test that checks order sets it to the list its other participants write to, so
    // effects take their place in one sequence.
    std::vector<std::string>* log = nullptr;
};

class Installer final : public Engine::Di::MonoInstaller {
public:
    // Takes the bindings as a function, so the fixture can bind its own members without a further
    // installer class.
    explicit Installer(std::function<void(Engine::Di::DiContainer&)> bindings) : _bindings(std::move(bindings)) {}
    void InstallBindings(Engine::Di::DiContainer& container) override { _bindings(container); }

private:
    std::function<void(Engine::Di::DiContainer&)> _bindings;
};

// The unit on the same object bursts through it.
class FakeExplosive final : public Engine::Component, public GameTemplate::Gameplay::IExplosive {
public:
    explicit FakeExplosive(std::vector<std::string>& log) : _log(log) {}
    void Explode() override { _log.push_back("Explode"); }

private:
    // Held by reference, so the list must outlive this component.
    std::vector<std::string>& _log;
};

Engine::PrefabRef EnemyTemplate() {
    return std::make_shared<const Engine::Prefab>("Enemy", [](GameObject& root) {
        auto& body = root.AddComponent<Engine::Rigidbody2D>();
        // Without gravity the velocity of an enemy comes from the push alone and can be compared
        // with a computed value.
        body.gravityScale(0.0f);
        body.mass(kEnemyMass);
        root.AddComponent<Engine::CircleCollider2D>();
        // The clips move nothing. They exist so that the animator has states to enter, and the
        // push test checks the name of the current one.
        Engine::Render::AnimationClip idle{"enemy_idle", 0.0f, false, [](GameObject&, float) {}};
        Engine::Render::AnimationClip bounce{"enemy_bounce", 0.25f, false, [](GameObject&, float) {}};
        auto& animator = root.AddComponent<Engine::Render::Animator>(std::vector{idle, bounce});
        root.AddComponent<UnitBehaviour>(UnitBehaviourDef{UnitType::Enemy, &animator});
    });
}

// Without text the prefab is an empty object, which gives the unit a damage number it cannot write
// on.
Engine::PrefabRef NumberTemplate(bool withText) {
    return std::make_shared<const Engine::Prefab>("DamageText", [withText](GameObject& root) {
        if (withText) root.AddComponent<Engine::Render::TextRenderer>();
    });
}

// An arena of units: an enemy pool, a damage-number pool, the player's
// damage overlay and recorded effects, bound as the gameplay scene binds them.
class UnitBehaviourTest : public GameCoreTest {
protected:
    // Call this before the spawn helpers, because the pools they use are created while the scene
    // loads. Changes to gameData that bindings should see belong before it too.
    void Load(bool numbersHaveText = true) {
        runtime.clock().frameStep(Engine::Clock::kDefaultFixedDeltaTime);  // one physics step per frame
        runtime.scenes().RegisterScene("Arena", [this, numbersHaveText](Engine::Scene& scene) {
            scene.SetInjector(std::make_unique<Engine::Di::SceneContext>(scene));
            enemyPool = &scene.CreateGameObject("EnemyPool").AddComponent<SceneObjectPool>(
                SceneObjectPoolDef{EnemyTemplate(), 4, 10});
            textPool = &scene.CreateGameObject("TextPool").AddComponent<SceneObjectPool>(
                SceneObjectPoolDef{NumberTemplate(numbersHaveText), 4, 10});
            overlay = &scene.CreateGameObject("PlayerDamageEffect");
            // Starts hidden, so that finding it active later proves that damage switched it on.
            overlay->SetActive(false);
            // The pools and the overlay are created above because the function passed here
            // dereferences their pointers when the bindings are installed.
            scene.CreateGameObject("Installer").AddComponent<Installer>([this](Engine::Di::DiContainer& c) {
                c.Bind<GameCoreTesting::GameData>().FromInstance(*gameData);
                c.Bind<SceneObjectPool>().WithId("TextPool").FromInstance(*textPool);
                c.Bind<GameObject>().WithId("PlayerDamageEffect").FromInstance(*overlay);
                c.Bind<GameTemplate::Scripts::Utility::IExplosionService>().FromInstance(effects);
            });
        });
        runtime.scenes().LoadScene("Arena");
    }

    // A pooled enemy with `hp` hit points at `position`, started.
    UnitBehaviour& SpawnEnemy(float hp, Vector3 position = {2.0f, 3.0f, 0.0f}) {
        GameObject* enemy = enemyPool->GetItem();
        enemy->transform().position(position);
        auto* unit = enemy->GetComponent<UnitBehaviour>();
        // Tells the unit where to go when it dies. Without a pool it would be destroyed instead,
        // as the player is.
        unit->SetPool(enemyPool);
        unit->SetHp(hp);
        // One frame lets the unit start before a test hurts it.
        runtime.Frame();
        return *unit;
    }

    // Has neither a pool nor an animator nor a body, so the player's damage path must manage
    // without them.
    UnitBehaviour& SpawnPlayer(float hp) {
        auto& unit = runtime.scenes().activeScene().CreateGameObject("Player").AddComponent<UnitBehaviour>(
            UnitBehaviourDef{UnitType::Player});
        unit.SetHp(hp);
        runtime.Frame();
        return unit;
    }

    // Lists the children of the pool, whether active or idle. A number that has gone back still
    // counts here, and only a destroyed one disappears.
    [[nodiscard]] std::vector<GameObject*> Numbers() const {
        std::vector<GameObject*> numbers;
        for (Engine::Transform* child : textPool->transform().children()) numbers.push_back(&child->gameObject());
        return numbers;
    }

    std::shared_ptr<GameCoreTesting::GameData> gameData = MakeGameData();
    RecordingEffects effects;
    SceneObjectPool* enemyPool = nullptr;
    SceneObjectPool* textPool = nullptr;
    GameObject* overlay = nullptr;
};

// What the listeners of a death find when it is announced.
struct DeathWitness {
    // Registers its own address with the global event bus. That is why copying is forbidden and
    // why the destructor has to take the listener off again.
    explicit DeathWitness(SceneObjectPool& watchedPool) : pool(watchedPool) {
        EventBus::singleton().AddListener(Bind<&DeathWitness::OnUnitDied>(this));
    }
    ~DeathWitness() { EventBus::singleton().RemoveListener(Bind<&DeathWitness::OnUnitDied>(this)); }
    DeathWitness(const DeathWitness&) = delete;
    DeathWitness& operator=(const DeathWitness&) = delete;

    void OnUnitDied(UnitDied& died) {
        ++deaths;
        type = died.UnitType();
        transform = died.UnitTransform();
        // Read during delivery, since by the time MakeDamage returns the unit is already inactive
        // and back in its pool.
        activeWhenAnnounced = transform->gameObject().activeSelf();
        idleWhenAnnounced = pool.CountIdle();
    }

    SceneObjectPool& pool;
    int deaths = 0;
    UnitType type = UnitType::Player;
    Engine::Transform* transform = nullptr;
    bool activeWhenAnnounced = false;
    // No pool can report this count, so a witness that was never called cannot pass for one that
    // saw an empty pool.
    int idleWhenAnnounced = -1;
};

TEST_F(UnitBehaviourTest, AUnitDiesOnceWhenItsHitPointsReachZeroAndIsAnnouncedBeforeItGoesBack) {
    Load();
    EventCounter<UnitSpawned> spawned;
    UnitBehaviour& unit = SpawnEnemy(10.0f);
    DeathWitness witness(*enemyPool);

    // From 10 hit points this hit leaves 6, and the next one takes exactly 6 and reaches zero.
    unit.MakeDamage(4.0f, {});
    EXPECT_FLOAT_EQ(unit.Hp(), 6.0f);
    EXPECT_EQ(witness.deaths, 0);
    // Two killing hits in one frame: the first kills (0 is dead), the second is ignored.
    unit.MakeDamage(6.0f, {});
    unit.MakeDamage(6.0f, {});
    EXPECT_FLOAT_EQ(unit.Hp(), 0.0f);
    EXPECT_FLOAT_EQ(unit.MaxHp(), 10.0f);
    EXPECT_EQ(witness.deaths, 1);
    EXPECT_EQ(witness.type, UnitType::Enemy);
    EXPECT_EQ(witness.transform, &unit.transform());
    EXPECT_TRUE(witness.activeWhenAnnounced);
    EXPECT_EQ(witness.idleWhenAnnounced, 0) << "announced before it went back to its pool";
    ASSERT_EQ(effects.started.size(), 1u);
    EXPECT_EQ(effects.started[0].type, ExplosionType::ExplosionSimple);
    EXPECT_EQ(effects.started[0].position, Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(effects.started[0].duration, 0.0f);
    EXPECT_EQ(enemyPool->CountIdle(), 1);
    EXPECT_FALSE(unit.gameObject().activeSelf());

    // Reused from the pool it lives and dies again, and its start-up is not repeated.
    ASSERT_EQ(enemyPool->GetItem(), &unit.gameObject());
    // New hit points bring the reused unit back to life: 3 minus 5 falls below zero, and a second
    // death is counted.
    unit.SetHp(3.0f);
    runtime.Frame();
    unit.MakeDamage(5.0f, {});
    EXPECT_EQ(witness.deaths, 2);
    EXPECT_EQ(enemyPool->CountIdle(), 1);
    // The spawn is announced once per created object, not once per life.
    EXPECT_EQ(spawned.count, 1);
}

TEST_F(UnitBehaviourTest, AnExplosiveEnemyBurstsAfterItsDeathIsAnnouncedAndBeforeTheExplosionEvent) {
    Load();
    UnitBehaviour& unit = SpawnEnemy(5.0f, {1.0f, -2.0f, 0.0f});
    std::vector<std::string> log;
    // The effects, the explosive and the two listeners all write to this one list, so their
    // relative order can be compared.
    effects.log = &log;
    unit.gameObject().AddComponent<FakeExplosive>(log);
    struct Listener {
        void OnDied(UnitDied&) { log->push_back("UnitDied"); }
        void OnExplosion(ExplosionEvent& e) {
            log->push_back("ExplosionEvent");
            position = e.position;
            duration = e.duration;
        }
        std::vector<std::string>* log;
        Vector2 position;
        float duration = 0.0f;
    } listener{&log, {}, 0.0f};
    EventBus::singleton().AddListener(Bind<&Listener::OnDied>(&listener));
    EventBus::singleton().AddListener(Bind<&Listener::OnExplosion>(&listener));

    unit.MakeDamage(5.0f, {});

    // The listener is a local object, so it must leave the global bus before the test returns.
    EventBus::singleton().RemoveListener(Bind<&Listener::OnDied>(&listener));
    EventBus::singleton().RemoveListener(Bind<&Listener::OnExplosion>(&listener));
    // Listeners of UnitDied run first, while the unit has neither shown its effect nor burst.
    // ExplosionEvent comes last, after the burst itself.
    EXPECT_EQ(log, (std::vector<std::string>{"UnitDied", "effect", "Explode", "ExplosionEvent"}));
    EXPECT_EQ(effects.started.at(0).type, ExplosionType::Explosion);
    EXPECT_EQ(listener.position, Vector2(1.0f, -2.0f));
    EXPECT_FLOAT_EQ(listener.duration, 0.75f);
}

TEST_F(UnitBehaviourTest, AHurtEnemyIsPushedAlongTheAttacksDirectionAndBounces) {
    Load();
    const struct {
        Vector2 direction;
        // For the first case this is 1 x 1777.5 x 0.02 / 5 = 7.11. The direction is not
        // normalised, so a length of 0.5 gives half of that, 3.555.
        Vector2 velocity;  // after one physics step: direction x push force x step / mass
    } cases[] = {
        {{1.0f, 0.0f}, {1777.5f * 0.02f / kEnemyMass, 0.0f}},
        {{0.0f, -0.5f}, {0.0f, -0.5f * 1777.5f * 0.02f / kEnemyMass}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        UnitBehaviour& unit = SpawnEnemy(100.0f);
        unit.MakeDamage(1.0f, c.direction);
        runtime.Frame();
        // The enemy comes out of the pool again for each case. The last one expects zero, so speed
        // left over from the push before it must not survive the reuse.
        const Vector2 velocity = unit.GetComponent<Engine::Rigidbody2D>()->velocity();
        EXPECT_NEAR(velocity.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(velocity.y, c.velocity.y, 1e-3f);
        // The bounce plays even when the direction is zero and nothing is pushed.
        EXPECT_EQ(unit.GetComponent<Engine::Render::Animator>()->currentState(), "enemy_bounce");
        enemyPool->ReturnItem(unit.gameObject());
    }
}

TEST_F(UnitBehaviourTest, AnEnemysDamageNumberRisesFadesAndGoesAway) {
    Load();
    UnitBehaviour& unit = SpawnEnemy(20.0f, {1.0f, 1.0f, 0.0f});
    unit.MakeDamage(7.9f, {});

    ASSERT_EQ(Numbers().size(), 1u);
    GameObject& number = *Numbers()[0];
    auto& text = *number.GetComponent<Engine::Render::TextRenderer>();
    EXPECT_TRUE(number.activeSelf());
    EXPECT_EQ(text.text(), "7") << "whole hit points, truncated";
    EXPECT_EQ(text.color().a, 1.0f);
    EXPECT_EQ(number.transform().position(), Vector3(1.0f, 1.0f, 0.0f));

    runtime.RunFor(0.5);
    EXPECT_GT(text.color().a, 0.0f);
    EXPECT_LT(text.color().a, 1.0f);
    // A steady rise would have reached 1.375 by now. Being higher shows that the number starts
    // fast and slows down.
    EXPECT_GT(number.transform().position().y, 1.0f + 0.75f * 0.5f) << "eases out";
    runtime.RunFor(0.6);
    // After 1.1 s the pool has no child left and nothing idle, so the number was neither hidden
    // nor kept for reuse.
    EXPECT_TRUE(Numbers().empty()) << "destroyed when it has risen";
    EXPECT_EQ(textPool->CountIdle(), 0) << "not given back";
}

TEST_F(UnitBehaviourTest, HitsOnOneEnemyWithinAFifthOfASecondAddUpInOneNumber) {
    Load();
    UnitBehaviour& first = SpawnEnemy(100.0f);
    UnitBehaviour& second = SpawnEnemy(100.0f);
    first.MakeDamage(7.9f, {});
    second.MakeDamage(3.0f, {});
    runtime.RunFor(0.1);
    first.MakeDamage(4.5f, {});
    first.MakeDamage(0.4f, {});
    ASSERT_EQ(Numbers().size(), 2u) << "one number an enemy";
    const auto textOf = [](GameObject* number) { return number->GetComponent<Engine::Render::TextRenderer>()->text(); };
    EXPECT_EQ(textOf(Numbers()[0]), "12") << "7.9 + 4.5 + 0.4, truncated once";
    EXPECT_EQ(textOf(Numbers()[1]), "3");

    runtime.RunFor(0.15);
    first.MakeDamage(5.0f, {});
    ASSERT_EQ(Numbers().size(), 3u) << "0.25 s after the first number: a new one";
    EXPECT_EQ(textOf(Numbers()[2]), "5");
}

TEST_F(UnitBehaviourTest, AHurtPlayerShowsTheOverlayForAWhileAndDiesWithoutAPoolByBeingDestroyed) {
    Load();
    UnitBehaviour& player = SpawnPlayer(10.0f);
    DeathWitness witness(*enemyPool);

    player.MakeDamage(3.0f, {1.0f, 0.0f});
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(Numbers().empty()) << "no numbers over the player";
    // Still visible after 0.4 s and gone after 0.55 s, so the overlay's time ends somewhere
    // between the two.
    runtime.RunFor(0.4);
    EXPECT_TRUE(overlay->activeSelf());
    runtime.RunFor(0.15);
    EXPECT_FALSE(overlay->activeSelf());

    // The first hit left 7 hit points, so this one kills. The repeat in the same frame must not
    // announce a second death.
    player.MakeDamage(7.0f, {});
    player.MakeDamage(7.0f, {});
    EXPECT_EQ(witness.deaths, 1);
    EXPECT_EQ(witness.type, UnitType::Player);
    EXPECT_TRUE(effects.started.empty()) << "the player has no death explosion";
    // With no pool to return to, the player is marked for destruction and stays readable until the
    // next frame.
    EXPECT_TRUE(player.gameObject().IsDestroyPending());
}

TEST_F(UnitBehaviourTest, ANumberObjectWithoutTextGoesBackAndTheDamageStillCounts) {
    Load(/*numbersHaveText=*/false);
    UnitBehaviour& unit = SpawnEnemy(20.0f);
    // Three hits of 2 leave 14 of 20. Each takes a number object, finds no text on it and gives it
    // back at once, so the next hit receives the same one.
    for (int i = 0; i < 3; ++i) unit.MakeDamage(2.0f, {});
    EXPECT_FLOAT_EQ(unit.Hp(), 14.0f);
    EXPECT_EQ(Numbers().size(), 1u) << "one object, reused";
    EXPECT_EQ(textPool->CountIdle(), 1);
}

}  // namespace
