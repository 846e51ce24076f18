#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/RunSummary.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Barrier2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EscapedEnemiesCounter.h"

namespace {

using Engine::Vector2;
using GameTemplate::Gameplay::EscapedEnemiesCounter;

constexpr int kEnemyLayer = 8;
constexpr int kOtherLayer = 6;

// Runs its action in its next Update, as a spawner places its enemies.
class NextUpdate final : public Engine::Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

// An arena of 15 x (above -11) with the game's walls and floor, and the
// counter watching the enemy layer; `spawner` updates before the counter.
// Every frame is one physics step.
class EscapedEnemiesCounterTest : public ::testing::Test {
protected:
    EscapedEnemiesCounterTest() {
        Engine::RunSummary::Clear();
        Engine::BoxCollider2D& left = Block("left", {-9.0f, 0.0f}, {3.0f, 60.0f}, Engine::BarrierFace::Right);
        Engine::BoxCollider2D& right = Block("right", {9.0f, 0.0f}, {3.0f, 60.0f}, Engine::BarrierFace::Left);
        Engine::BoxCollider2D& floor = Block("floor", {0.0f, -12.5f}, {21.0f, 3.0f}, Engine::BarrierFace::Top);
        spawner = &Scene().CreateGameObject("spawner").AddComponent<NextUpdate>();
        counter = &Scene().CreateGameObject("counter").AddComponent<EscapedEnemiesCounter>(
            GameTemplate::Gameplay::EscapedEnemiesCounterDef{&left, &right, &floor, Engine::LayerMask::Of(kEnemyLayer)});
    }
    ~EscapedEnemiesCounterTest() override { Engine::RunSummary::Clear(); }

    static Engine::Runtime::Options OneStepFrames() {
        Engine::Runtime::Options options;
        options.frameStep = 0.02;
        return options;
    }
    Engine::Scene& Scene() { return runtime.scenes().activeScene(); }
    Engine::BoxCollider2D& Block(const std::string& name, Vector2 position, Vector2 size, Engine::BarrierFace face) {
        Engine::GameObject& block = Scene().CreateGameObject(name);
        block.transform().position(position);
        block.transform().localScale({size.x, size.y, 1.0f});
        block.AddComponent<Engine::Barrier2D>(face);
        return block.AddComponent<Engine::BoxCollider2D>();
    }
    // Floats where it is put, unless the walls push it.
    Engine::GameObject& Enemy(Vector2 position, int layer = kEnemyLayer, bool kinematic = false) {
        Engine::GameObject& enemy = Scene().CreateGameObject("enemy");
        enemy.layer(layer);
        enemy.transform().position(position);
        enemy.AddComponent<Engine::CircleCollider2D>(0.5f);
        auto& body = enemy.AddComponent<Engine::Rigidbody2D>();
        body.gravityScale(0.0f);
        if (kinematic) body.bodyType(Engine::RigidbodyType2D::Kinematic);
        return enemy;
    }
    [[nodiscard]] static double Escaped() { return Engine::RunSummary::Get("escaped_enemies"); }

    Engine::Runtime runtime{OneStepFrames()};
    NextUpdate* spawner = nullptr;
    EscapedEnemiesCounter* counter = nullptr;
};

TEST_F(EscapedEnemiesCounterTest, EnemiesOutAfterAStepCountOnceEachUntilTheyGoBackToTheirPool) {
    // Kinematic, so that the barriers leave them out there.
    Engine::GameObject& over = Enemy({10.0f, 40.0f}, kEnemyLayer, true);  // thrown over the right wall's top
    Engine::GameObject& below = Enemy({0.0f, -20.0f}, kEnemyLayer, true);  // under the floor
    Enemy({-20.0f, 0.0f}, kOtherLayer, true);
    runtime.RunFrames(1);
    EXPECT_EQ(Escaped(), 0.0) << "the summary names the count from the start";
    runtime.RunFrames(10);
    EXPECT_EQ(Escaped(), 2.0) << "each once, and only enemies";

    below.SetActive(false);
    runtime.RunFrames(2);
    below.SetActive(true);
    runtime.RunFrames(3);
    EXPECT_EQ(Escaped(), 3.0) << "an enemy back from its pool counts anew";
    EXPECT_EQ(counter->Counter(), 3);
    EXPECT_TRUE(over.activeInHierarchy());
}

TEST_F(EscapedEnemiesCounterTest, AnEnemyPlacedIntoAWallThatTheNextStepPutsBackHasNotEscaped) {
    Engine::GameObject& enemy = Enemy({0.0f, 5.0f});
    runtime.RunFrames(2);
    // Where a spawn at the end of the spawn line puts it (the body at once),
    // after the frame's step: half in the wall.
    spawner->action = [&enemy] { enemy.GetComponent<Engine::Rigidbody2D>()->position({7.4f, 5.0f}); };
    runtime.RunFrames(10);
    EXPECT_EQ(Escaped(), 0.0);
    EXPECT_LE(enemy.transform().position().x, 7.0f + 0.005f);
}

}  // namespace
