/*
 * Exercises the object pool directly: taking, returning, reusing and discarding objects made from
 * a small prefab. Most tests put a pool into the active scene of a bare runtime and follow objects
 * through GetItem and ReturnItem, watching the active flag and the idle count. The last test loads
 * a scene with an injector instead, where a Probe on the prefab records whether its dependency and
 * its parent were already there when it woke.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/di/SceneContext.h"
#include "game/core/SceneObjectPool.h"

namespace {

using GameTemplate::Gameplay::SceneObjectPool;
using GameTemplate::Gameplay::SceneObjectPoolDef;

// Has no content because the tests compare its address alone.
struct Collaborator {};

// Records what it had at each step of its start-up.
class Probe : public Engine::Component {
public:
    // Without an injector in the scene the pointer stays null, and the Probe works all the same.
    void InjectDependencies(Engine::Di::DiContainer& container) override {
        collaborator = &container.Resolve<Collaborator>();
    }
    Collaborator* collaborator = nullptr;
    bool injectedAtAwake = false;
    bool injectedAtStart = false;
    bool underPoolAtAwake = false;
    int starts = 0;

protected:
    // Notes the state at this very moment, since a check made after GetItem could not tell whether
    // injection came before or after waking.
    void Awake() override {
        injectedAtAwake = collaborator != nullptr;
        underPoolAtAwake = transform().parent() != nullptr;
    }
    void Start() override {
        injectedAtStart = collaborator != nullptr;
        ++starts;
    }
};

class Installer : public Engine::Di::MonoInstaller {
public:
    void InstallBindings(Engine::Di::DiContainer& container) override {
        container.Bind<Collaborator>().FromInstance(collaborator);
    }
    // Lives inside the installer component, so the test can compare the address the Probe received
    // with this member.
    Collaborator collaborator;
};

Engine::PrefabRef EnemyTemplate() {
    return std::make_shared<const Engine::Prefab>("Enemy", [](Engine::GameObject& root) {
        // Away from the origin, so that a test can tell whether parenting under a displaced pool
        // moves the copy.
        root.transform().localPosition({3.0f, 4.0f, 0.0f});
        root.AddComponent<Probe>();
    });
}

class SceneObjectPoolTest : public ::testing::Test {
protected:
    SceneObjectPool& MakePool(int maxSize, Engine::Vector3 position = {}) {
        Engine::GameObject& object = runtime.scenes().activeScene().CreateGameObject("EnemyPool");
        object.transform().position(position);
        return object.AddComponent<SceneObjectPool>(SceneObjectPoolDef{EnemyTemplate(), 4, maxSize});
    }

    Engine::Runtime runtime;
};

TEST_F(SceneObjectPoolTest, AReturnedObjectComesBackActiveLastInFirstOut) {
    SceneObjectPool& pool = MakePool(10);
    Engine::GameObject* first = pool.GetItem();
    Engine::GameObject* second = pool.GetItem();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);

    pool.ReturnItem(*first);
    EXPECT_FALSE(first->activeSelf());
    pool.ReturnItem(*second);
    EXPECT_EQ(pool.CountIdle(), 2);

    // The second object went back last and so comes out first.
    EXPECT_EQ(pool.GetItem(), second);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(pool.GetItem(), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(pool.CountIdle(), 0);
}

TEST_F(SceneObjectPoolTest, ANewObjectIsACopyUnderThePoolAndIsAnnouncedOnce) {
    SceneObjectPool& pool = MakePool(10, {10.0f, 0.0f, 0.0f});
    std::vector<Engine::GameObject*> created;
    pool.ItemCreated.AddListener([&](Engine::GameObject& object) { created.push_back(&object); });

    Engine::GameObject* item = pool.GetItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), "Enemy");
    EXPECT_EQ(item->transform().parent(), &pool.transform());
    // The pool stands at x = 10 and the template at x = 3. The copy stays at world x = 3, where
    // keeping the local position instead would have put it at 13.
    EXPECT_EQ(item->transform().position(), (Engine::Vector3{3.0f, 4.0f, 0.0f})) << "the world placement is kept";
    EXPECT_EQ(created, std::vector<Engine::GameObject*>{item});

    pool.ReturnItem(*item);
    EXPECT_EQ(pool.GetItem(), item);
    EXPECT_EQ(created.size(), 1u) << "reuse is no creation";
}

TEST_F(SceneObjectPoolTest, ReturnsBeyondTheMaximumIdleSizeAreDestroyed) {
    SceneObjectPool& pool = MakePool(2);
    Engine::GameObject* items[] = {pool.GetItem(), pool.GetItem(), pool.GetItem()};
    // Taken while the object is alive. The raw pointer in items[2] must not be used after the
    // frame below, whereas the weak reference can still be asked.
    const Engine::WeakRef<Engine::GameObject> third = items[2];
    for (Engine::GameObject* item : items) pool.ReturnItem(*item);

    EXPECT_EQ(pool.CountIdle(), 2);
    EXPECT_FALSE(items[0]->IsDestroyPending());
    EXPECT_FALSE(items[1]->IsDestroyPending());
    // Destruction is only marked here and carried out during the next frame, which is why the
    // object can still be queried.
    EXPECT_TRUE(items[2]->IsDestroyPending());
    runtime.Frame();
    EXPECT_FALSE(third);
}

TEST_F(SceneObjectPoolTest, ReturningAnIdleObjectAgainIsReportedAndKeepsItOnce) {
    SceneObjectPool& pool = MakePool(10);
    Engine::GameObject* item = pool.GetItem();
    pool.ReturnItem(*item);

    // Capturing starts after the first, proper return, so the single error belongs to the repeated
    // one.
    const Engine::ScopedLogCapture log;
    pool.ReturnItem(*item);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(pool.CountIdle(), 1);
    EXPECT_EQ(pool.GetItem(), item);
    EXPECT_NE(pool.GetItem(), item) << "it was not stored twice";
}

TEST_F(SceneObjectPoolTest, AnIdleObjectDestroyedFromOutsideComesBackAsNone) {
    SceneObjectPool& pool = MakePool(10);
    Engine::GameObject* item = pool.GetItem();
    pool.ReturnItem(*item);
    Engine::Destroy(*item);
    runtime.Frame();

    // The dead entry uses up one call, so a caller must be ready for null even from a pool that
    // has a template.
    EXPECT_EQ(pool.GetItem(), nullptr);
    EXPECT_NE(pool.GetItem(), nullptr) << "the next get creates a new object";
}

TEST_F(SceneObjectPoolTest, WithoutATemplateThePoolHandsOutNothing) {
    auto& pool =
        runtime.scenes().activeScene().CreateGameObject("Empty").AddComponent<SceneObjectPool>(SceneObjectPoolDef{});
    EXPECT_EQ(pool.GetItem(), nullptr);
}

TEST(SceneObjectPoolInjectionTest, CreatedObjectsAreInjectedBeforeTheyWake) {
    Engine::Runtime runtime;
    SceneObjectPool* pool = nullptr;
    Installer* installer = nullptr;
    // Bindings come into being through a scene load, so this test builds its own scene and does
    // not use the fixture.
    runtime.scenes().RegisterScene("Game", [&](Engine::Scene& scene) {
        scene.SetInjector(std::make_unique<Engine::Di::SceneContext>(scene));
        installer = &scene.CreateGameObject("Installer").AddComponent<Installer>();
        pool = &scene.CreateGameObject("EnemyPool")
                    .AddComponent<SceneObjectPool>(SceneObjectPoolDef{EnemyTemplate(), 4, 10});
    });
    runtime.scenes().LoadScene("Game");

    Engine::GameObject* item = pool->GetItem();
    ASSERT_NE(item, nullptr);
    auto* probe = item->GetComponent<Probe>();
    EXPECT_EQ(probe->collaborator, &installer->collaborator);
    EXPECT_TRUE(probe->injectedAtAwake);
    EXPECT_TRUE(probe->underPoolAtAwake);
    // Start waits for a frame, while Awake has already run when GetItem returns.
    runtime.Frame();
    EXPECT_TRUE(probe->injectedAtStart);

    pool->ReturnItem(*item);
    ASSERT_EQ(pool->GetItem(), item);
    runtime.Frame();
    EXPECT_EQ(probe->starts, 1) << "a reused object does not start again";
}

}  // namespace
