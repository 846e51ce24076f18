/*
 * Checks scene loading, fixed stepping, random numbers, transforms and quaternions. The scene
 * tests share a fixture with two registered scenes, each holding one Marker whose counter shows
 * how many frames its scene ran. The clock and transform tests build a runtime of their own, while
 * the random and quaternion tests call the engine directly. Expected numbers are worked out by
 * hand, with small tolerances for float rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Runtime;
using Engine::Scene;

class Marker : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        // The function fills the scene when it is loaded. The order of registration gives the
        // build index, so "Second" gets 1.
        runtime.scenes().RegisterScene("First", [](Scene& scene) { scene.CreateGameObject("first").AddComponent<Marker>(); });
        runtime.scenes().RegisterScene("Second", [](Scene& scene) { scene.CreateGameObject("second").AddComponent<Marker>(); });
    }
    Runtime runtime;
};

TEST_F(SceneManagerTest, AsyncLoadKeepsTheOldSceneRunningUntilItIsReplaced) {
    Engine::SceneManager& scenes = runtime.scenes();
    // This load takes effect at once: the marker is found on the next line without a frame in
    // between.
    scenes.LoadScene("First");
    // Held weakly so that the test can see the marker disappear when its scene is replaced.
    Engine::WeakRef<Marker> old = scenes.FindObjectOfType<Marker>();
    runtime.Frame();

    const auto operation = scenes.LoadSceneAsync("Second");
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->isDone());
    runtime.Frame();
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(scenes.activeScene().name(), "First");
    // One update comes from the frame before the request and one from the frame after it.
    EXPECT_EQ(old->updates, 2) << "the old scene still runs in the frame after the request";

    runtime.Frame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(scenes.activeScene().name(), "Second");
    EXPECT_EQ(scenes.activeScene().buildIndex(), 1);
    EXPECT_FALSE(old);
    // An unknown name or index returns null instead of throwing, so callers must check the result.
    EXPECT_EQ(scenes.LoadSceneAsync("Missing"), nullptr);
    EXPECT_EQ(scenes.LoadSceneAsync(7), nullptr);
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoadsAndAreFoundFirst) {
    Engine::SceneManager& scenes = runtime.scenes();
    scenes.LoadScene("First");
    GameObject& kept = scenes.activeScene().CreateGameObject("kept");
    GameObject& child = scenes.activeScene().CreateGameObject("child", &kept.transform());
    Marker& keptMarker = child.AddComponent<Marker>();
    // Passing the child is enough: its root, kept, ends up in the persistent scene as well.
    scenes.DontDestroyOnLoad(child);  // moves the whole tree from its root

    scenes.LoadScene("Second");
    EXPECT_EQ(&kept.scene(), &scenes.persistentScene());
    EXPECT_EQ(scenes.FindObjectOfType<Marker>(), &keptMarker);
    // The kept marker and the one from "Second" remain; the marker of "First" went with its scene.
    EXPECT_EQ(scenes.FindObjectsOfType<Marker>().size(), 2u);

    child.SetActive(false);
    EXPECT_NE(scenes.FindObjectOfType<Marker>(), &keptMarker);
    EXPECT_EQ(scenes.FindObjectOfType<Marker>(true), &keptMarker) << "inactive objects on request";
}

TEST(ClockTest, FixedStepsFollowGameTimeAndTheTimeScale) {
    Runtime runtime;  // 1/60 s frames
    class Counter : public Component {
    public:
        int fixedSteps = 0;

    protected:
        void FixedUpdate() override { ++fixedSteps; }
    };
    auto& counter = runtime.scenes().activeScene().CreateGameObject("c").AddComponent<Counter>();
    runtime.RunFrames(60);
    // Sixty frames of 1/60 s make one second, which holds 50 fixed steps of 0.02 s.
    EXPECT_EQ(counter.fixedSteps, 50);
    EXPECT_NEAR(Engine::Time::time(), 1.0f, 1e-4f);

    // With a scale of zero game time stands still and no fixed steps run, while unscaled time
    // grows from 1 to 2 s and frames are still counted.
    Engine::Time::timeScale(0.0f);
    runtime.RunFrames(60);
    EXPECT_EQ(counter.fixedSteps, 50);
    EXPECT_NEAR(Engine::Time::time(), 1.0f, 1e-4f);
    EXPECT_NEAR(Engine::Time::unscaledTime(), 2.0f, 1e-4f);
    EXPECT_EQ(Engine::Time::frameCount(), 120);
}

TEST(RandomTest, RangesKeepTheirEndsAndSeedsRepeat) {
    Engine::Random::InitState(7);
    std::vector<int> first;
    bool sawLower = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = Engine::Random::Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3) << "the upper end is excluded";
        sawLower |= value == 0;
        const float f = Engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(Engine::Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
        // Only the first ten values are kept, enough to compare after seeding again.
        if (i < 10) first.push_back(value);
    }
    EXPECT_TRUE(sawLower);
    // An empty range gives its lower end.
    EXPECT_EQ(Engine::Random::Range(5, 5), 5);
    Engine::Random::InitState(7);
    // The float and circle draws are repeated and thrown away because they advance the same
    // generator; without them the integers would no longer line up with the first run.
    for (int v : first) {
        EXPECT_EQ(Engine::Random::Range(0, 3), v);
        (void)Engine::Random::Range(-1.0f, 1.0f);
        (void)Engine::Random::insideUnitCircle();
    }
}

TEST(TransformTest, WorldValuesComposeThroughParents) {
    Runtime runtime;
    Scene& scene = runtime.scenes().activeScene();
    GameObject& parent = scene.CreateGameObject("parent");
    parent.transform().position({10.0f, 0.0f, 0.0f});
    parent.transform().angle(90.0f);
    parent.transform().localScale({2.0f, 2.0f, 1.0f});
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    // The parent's scale makes (1, 0) into (2, 0), its turn of 90 degrees makes that (0, 2), and
    // its position moves it to (10, 2).
    child.transform().localPosition({1.0f, 0.0f, 0.0f});

    const Engine::Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.y, 2.0f, 1e-5f);
    // The up direction (0, 1) turned by 90 degrees is (-1, 0).
    EXPECT_NEAR(child.transform().up().x, -1.0f, 1e-5f);

    // The true keeps the world placement, so what came from the parent passes into the child's own
    // values: its angle becomes 90 and its local scale 2.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().angle(), 90.0f, 1e-4f);
    EXPECT_NEAR(child.transform().localScale().x, 2.0f, 1e-5f);
    EXPECT_EQ(scene.GetRootGameObjects().size(), 2u);
    // A transform cannot be its own parent, as that would close the hierarchy into a loop.
    EXPECT_THROW(parent.transform().SetParent(&parent.transform()), std::invalid_argument);

    // A turn about the vertical axis narrows the object as seen along z.
    child.transform().Rotate({0.0f, 60.0f, 0.0f});
    EXPECT_NEAR(child.transform().angle(), 90.0f, 1e-3f);
    // The point is scaled to 2 along x, and the turn of 60 degrees leaves half of that, 1. The 90
    // degree angle points it along y, so the result is 2 + 1 = 3.
    EXPECT_NEAR(child.transform().TransformPoint({1.0f, 0.0f, 0.0f}).y, 2.0f + 2.0f * 0.5f, 1e-4f);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Engine::Vector3 cases[] = {{0, 0, 30}, {10, 20, 30}, {0, 90, 0}, {45, 0, 270}, {300, 200, 10}};
    for (const Engine::Vector3& e : cases) {
        const Engine::Quaternion q = Engine::Quaternion::Euler(e);
        // Different angles can describe the same rotation, so the angles are not compared. Both
        // quaternions turn a probe vector instead, and the results must agree.
        const Engine::Quaternion back = Engine::Quaternion::Euler(q.eulerAngles());
        const Engine::Vector3 probe{0.3f, -0.7f, 0.2f};
        const Engine::Vector3 a = q * probe;
        const Engine::Vector3 b = back * probe;
        EXPECT_NEAR(a.x, b.x, 1e-4f) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    // A turn about z alone must give back the angle itself.
    EXPECT_NEAR(Engine::Quaternion::Euler(0, 0, 30).eulerAngles().z, 30.0f, 1e-4f);
}

}  // namespace
