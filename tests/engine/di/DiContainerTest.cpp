/*
 * Exercises the dependency injection container in two settings. In the first, a loaded scene
 * carries an injector, an installer supplies the bindings, and a consumer component stores what it
 * receives, so the test can compare addresses and check that injection came before Awake. In the
 * second, a bare container is asked for things it cannot supply, and the throwing and
 * null-returning lookups are compared.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/di/SceneContext.h"

namespace {

using Engine::Di::DiContainer;
using Engine::Di::ResolveError;

struct IService {
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
struct Service : IService {
    int Value() const override { return 42; }
};
struct Config {
    int lives = 3;
};

class Camera : public Engine::Component {};

// Stores the addresses it was given, so tests can check identity and not just equal values.
class Consumer : public Engine::Component {
public:
    Config* config = nullptr;
    IService* service = nullptr;
    Camera* camera = nullptr;
    Engine::Component* pool = nullptr;
    bool injectedBeforeAwake = false;

    void Construct(Config& c, IService& s, Camera& cam) {
        config = &c;
        service = &s;
        camera = &cam;
    }
    // Construct's parameters are matched by type. The pool is bound under an identifier, which a
    // parameter type cannot express, so it is resolved by hand.
    void InjectDependencies(DiContainer& container) override {
        container.Call(*this, &Consumer::Construct);
        pool = &container.Resolve<Engine::Component>("Pool");
    }

protected:
    void Awake() override { injectedBeforeAwake = config != nullptr; }
};

class Installer : public Engine::Di::MonoInstaller {
public:
    explicit Installer(Config& config) : m_config(config) {}
    void InstallBindings(DiContainer& container) override {
        container.Bind<Config>().FromInstance(m_config);
        // AlsoAs is what lets Construct ask for IService although the bound type is Service.
        container.Bind<Service>().AsSingle().AlsoAs<IService>().NonLazy();
        container.Bind<Camera>().FromComponentInHierarchy();
        // The installer itself plays the pool: any component will do, as the consumer resolves
        // this binding without using the result.
        container.Bind<Engine::Component>().WithId("Pool").FromInstance(*gameObject().GetComponent<Installer>());
    }

private:
    Config& m_config;
};

TEST(DiContainerTest, SceneComponentsAndPrefabObjectsAreInjectedBeforeAwake) {
    Engine::Runtime runtime;
    Config config;
    const Engine::Prefab enemy("enemy", [](Engine::GameObject& root) { root.AddComponent<Consumer>(); });
    runtime.scenes().RegisterScene("Game", [&](Engine::Scene& scene) {
        scene.SetInjector(std::make_unique<Engine::Di::SceneContext>(scene));
        scene.CreateGameObject("installer").AddComponent<Installer>(config);
        Engine::GameObject& hidden = scene.CreateGameObject("camera");
        hidden.AddComponent<Camera>();
        hidden.SetActive(false);  // found although inactive
        scene.CreateGameObject("consumer").AddComponent<Consumer>();
    });
    runtime.scenes().LoadScene("Game");

    Consumer* consumer = runtime.scenes().FindObjectOfType<Consumer>();
    ASSERT_NE(consumer, nullptr);
    EXPECT_TRUE(consumer->injectedBeforeAwake);
    // Equal addresses show that FromInstance hands out the caller's object, not a copy.
    EXPECT_EQ(consumer->config, &config);
    EXPECT_EQ(consumer->service->Value(), 42);
    EXPECT_NE(consumer->camera, nullptr);

    // Spawned after the scene has loaded, so this covers injection at instantiation.
    Consumer& spawned = enemy.InstantiateAs<Consumer>(runtime.scenes().activeScene());
    EXPECT_TRUE(spawned.injectedBeforeAwake);
    EXPECT_EQ(spawned.service, consumer->service) << "one shared single instance";
}

TEST(DiContainerTest, UnresolvableBindingsNameTheTypeAndIdentifier) {
    Engine::Runtime runtime;
    DiContainer container;
    try {
        (void)container.Resolve<Config>("BulletPool");
        FAIL();
    } catch (const ResolveError& e) {
        // The text includes the namespace of Config, so moving the struct changes the expected
        // message.
        EXPECT_STREQ(e.what(), "Unable to resolve '(anonymous namespace)::Config' with identifier 'BulletPool': nothing is bound");
    }
    EXPECT_EQ(container.TryResolve<Config>(), nullptr);

    container.Bind<Camera>().FromComponentInHierarchy().AlsoAs<Engine::Component>();
    EXPECT_THROW((void)container.Resolve<Camera>(), ResolveError) << "no camera in the scene";
    EXPECT_EQ(container.TryResolve<Engine::Component>(), nullptr) << "an alias of something missing is missing too";
    EXPECT_THROW((void)container.Resolve<Engine::Component>(), ResolveError);

    // The factory asks for the type it is making. The inner Resolve starts while the outer one is
    // unfinished, and must end in an error instead of endless recursion.
    container.Bind<Config>().FromFactory([](DiContainer& c) {
        (void)c.Resolve<Config>();
        return std::make_shared<Config>();
    });
    try {
        (void)container.Resolve<Config>();
        FAIL();
    } catch (const ResolveError& e) {
        EXPECT_NE(std::string(e.what()).find("Circular dependency"), std::string::npos);
    }
}

}  // namespace
