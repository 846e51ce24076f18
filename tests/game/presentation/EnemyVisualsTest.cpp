/*
 * Tests four visual behaviours of enemies: depth order, a glow that turns towards a point, a
 * biting look and a stretch by velocity. Each has its own fixture that builds a small object tree
 * by hand, keeping pointers to the parts whose look is checked. The tests then set positions or
 * velocities, call the behaviour or send records over the event bus, and run frames where the
 * effect needs them. Distances and times are chosen on both sides of a limit, so a shifted limit
 * shows up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "events/EventBus.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/UnitsHandler.h"
#include "game/presentation/visuals/BiteAnimationBehaviour.h"
#include "game/presentation/visuals/HighlightBehaviour.h"
#include "game/presentation/visuals/OrderByZPosition.h"
#include "game/presentation/visuals/StretchByVelocityBehaviour.h"
#include "game/records/ExplosionEvent.h"
#include "tests/game/enemies/EnemiesFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using GameTemplate::Scripts::Gameplay::BiteAnimationBehaviour;
using GameTemplate::Scripts::Gameplay::BiteAnimationBehaviourDef;
using GameTemplate::Scripts::Gameplay::HighlightBehaviour;
using GameTemplate::Scripts::Gameplay::HighlightBehaviourDef;
using GameTemplate::Scripts::Gameplay::HighlightMode;
using GameTemplate::Scripts::Gameplay::StretchByVelocityBehaviour;
using GameTemplate::Scripts::Utility::OrderByZPosition;

// Used for the blocks as well as for the masks given to the glow and the bite; with different
// layers the obstacles would not be seen.
constexpr int kObstacleLayer = 12;

// A solid block of the obstacle layer centred at `centre`.
void MakeObstacle(Engine::Scene& scene, Vector3 centre) {
    GameObject& block = scene.CreateGameObject("Obstacle");
    block.layer(kObstacleLayer);
    block.transform().position(centre);
    block.AddComponent<Engine::BoxCollider2D>(Vector2{1.0f, 4.0f});
    // No physics step runs between placing the block and the next query, so its new position has
    // to be passed to the physics world here.
    Engine::Physics2D::SyncTransforms();
}

class OrderByZPositionTest : public GameCoreTesting::GameCoreTest {
protected:
    // Runs a frame so that the component starts and takes its step; every call therefore uses up
    // one value of the shared counter. The x of 2 and the y of 5 are marks that a change of z must
    // leave alone.
    OrderByZPosition& Started() {
        GameObject& object = runtime.scenes().activeScene().CreateGameObject("Enemy");
        object.transform().position({2.0f, 5.0f, 0.0f});
        auto& order = object.AddComponent<OrderByZPosition>();
        runtime.Frame();
        return order;
    }
};

TEST_F(OrderByZPositionTest, EachObjectTakesTheNextThousandthAndTheCounterWrapsAfter998) {
    // The counter is shared by the process: start objects until the next one
    // takes the last step.
    while (OrderByZPosition::LayerDeltaCounter() != 998) (void)Started();
    OrderByZPosition& last = Started();
    OrderByZPosition& wrapped = Started();
    OrderByZPosition& next = Started();

    // The depth is the step in thousandths plus the layer minus 3. On the starting layer 0 that is
    // 0.998 - 3 = -2.002 here, and on layer 2 the wrapped object comes to 0.001 + 2 - 3 = -0.999.
    EXPECT_NEAR(last.transform().position().z, 0.998f - 3.0f, 1e-5f);
    EXPECT_NEAR(wrapped.transform().position().z, 0.001f - 3.0f, 1e-5f) << "the 999th gets 0.001 again";
    EXPECT_NEAR(next.transform().position().z, 0.002f - 3.0f, 1e-5f);

    wrapped.LayerIndex(2);
    runtime.Frame();
    EXPECT_NEAR(wrapped.transform().position().z, 0.001f - 1.0f, 1e-5f) << "layer 2 lies at about -1";
    EXPECT_EQ(wrapped.transform().position().x, 2.0f);
    EXPECT_EQ(wrapped.transform().position().y, 5.0f);

    // Off and on again, as a pool would do it. A newly taken step would give 0.003 here, so 0.001
    // shows that the object kept its own.
    wrapped.gameObject().SetActive(false);
    wrapped.gameObject().SetActive(true);
    wrapped.LayerIndex(1);
    runtime.Frame();
    EXPECT_NEAR(wrapped.transform().position().z, 0.001f - 2.0f, 1e-5f) << "the offset survives a trip to the pool";
}

// Highlights in a round of the enemy tests, whose spawner counts the crowd.
class HighlightTest : public GameCoreTesting::EnemiesTest {
protected:
    // The glow's far distance depends on how many enemies are alive, so each test starts with
    // exactly three. For that number the far distance is 18.75.
    HighlightTest() {
        LoadRound(Engine::Json::object());
        (void)SpawnUntil([this] { return spawner->Counter() == 3; });
    }

    // Every call points `sprite` at the new glow, and Alpha reads that one; a test with two
    // highlights must keep the first pointer itself. The colour channels differ from one another
    // and alpha starts at 0, so a wrongly written channel can be told apart.
    HighlightBehaviour& MakeHighlight(HighlightMode mode) {
        GameObject& enemy = runtime.scenes().activeScene().CreateGameObject("Enemy");
        GameObject& glow = runtime.scenes().activeScene().CreateGameObject("Glow", &enemy.transform());
        sprite = &glow.AddComponent<Engine::Render::SpriteRenderer>(nullptr, Engine::Color{1.0f, 0.5f, 0.25f, 0.0f});
        return enemy.AddComponent<HighlightBehaviour>(
            HighlightBehaviourDef{Engine::LayerMask::Of(kObstacleLayer), sprite, mode});
    }

    [[nodiscard]] float Alpha() const { return sprite->color().a; }

    Engine::Render::SpriteRenderer* sprite = nullptr;
};

TEST_F(HighlightTest, WithThreeEnemiesTheGlowFadesFromFullAtOneUnitToNothingAt18Point75OnEachLayer) {
    HighlightBehaviour& highlight = MakeHighlight(HighlightMode::All);
    // Alpha falls in a straight line, (distance - 18.75) / (1 - 18.75), held between 0 and 1, and
    // each layer takes off a fifth. At 9.875 units that is -8.875 / -17.75 = 0.5, and layer 2
    // makes it 0.5 x 0.6 = 0.3.
    const struct {
        int layer;
        float distance;
        float alpha;
    } cases[] = {
        {0, 0.5f, 1.0f},   {0, 1.0f, 1.0f},    {0, 9.875f, 0.5f}, {0, 18.75f, 0.0f}, {0, 30.0f, 0.0f},
        {1, 1.0f, 0.8f},   {2, 1.0f, 0.6f},    {2, 9.875f, 0.3f},
    };
    for (const auto& c : cases) {
        highlight.LayerIndex(c.layer);
        // The enemy stands at the origin, so the length of the point passed in is the distance.
        highlight.UpdateHighlight({0.0f, -c.distance});
        EXPECT_NEAR(Alpha(), c.alpha, 1e-4f) << "layer " << c.layer << ", distance " << c.distance;
        EXPECT_NEAR(sprite->color().r, 1.0f, 1e-6f) << "only the alpha changes";
        EXPECT_NEAR(sprite->color().g, 0.5f, 1e-6f);
    }
    const Vector3 up = sprite->transform().up();
    EXPECT_NEAR(up.x, 0.0f, 1e-5f);
    EXPECT_NEAR(up.y, -1.0f, 1e-5f) << "the glow's up side faces the player";

    highlight.UpdateHighlight({3.0f, 0.0f});
    EXPECT_NEAR(sprite->transform().up().x, 1.0f, 1e-5f);

    // The block covers x from 1 to 2, between the enemy and the point at 3. Without it the glow
    // would be 15.75 / 17.75 x 0.6 = 0.53, as the highlight is still on layer 2 from the last
    // case.
    MakeObstacle(runtime.scenes().activeScene(), {1.5f, 0.0f, 0.0f});
    highlight.UpdateHighlight({3.0f, 0.0f});
    EXPECT_EQ(Alpha(), 0.0f) << "an obstacle in between puts the glow out";
}

TEST_F(HighlightTest, TheFarDistanceShrinksAsTheCrowdGrows) {
    HighlightBehaviour& highlight = MakeHighlight(HighlightMode::Update);
    // 20 units is just past the far distance for three enemies, so the glow is out at first.
    highlight.UpdateHighlight({0.0f, 20.0f});
    EXPECT_EQ(Alpha(), 0.0f);
    for (int i = 0; i < 3; ++i) {
        auto died = QModules::EventsManager::MakeEvent<GameTemplate::Events::Gameplay::UnitDied>();
        // The spawner's counter goes down on the records alone; no enemy is harmed. The type has
        // to be set so that the deaths count as those of enemies.
        died->UnitType(GameTemplate::Scripts::GameData::UnitType::Enemy);
        QModules::EventsManager::EventBus::singleton().Send(died);
    }
    ASSERT_EQ(spawner->Counter(), 0);
    // With no enemy alive the far distance is 37.5.
    highlight.UpdateHighlight({0.0f, 20.0f});
    // The same point now lies inside the range: 17.5 / 36.5 = 0.479.
    EXPECT_NEAR(Alpha(), (20.0f - 37.5f) / (1.0f - 37.5f), 1e-4f);
}

TEST_F(HighlightTest, ABurstWithinFifteenUnitsFlashesTheGlowAndFadesItOverTheRecordsDuration) {
    MakeHighlight(HighlightMode::OnEvent);
    // Lets the highlight start before the first record is sent.
    runtime.Frame();
    auto burst = [](Vector2 position) {
        auto record = QModules::EventsManager::MakeEvent<GameTemplate::Events::Gameplay::ExplosionEvent>();
        record->position = position;
        record->duration = 0.75f;
        QModules::EventsManager::EventBus::singleton().Send(record);
    };

    burst({16.0f, 0.0f});
    EXPECT_EQ(Alpha(), 0.0f) << "16 units away: no flash";

    burst({10.0f, 0.0f});
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_NEAR(sprite->transform().up().x, 1.0f, 1e-5f) << "turned towards the burst";
    runtime.RunFor(0.375);
    // Half of the duration has passed. The wide bounds ask only that the fade is under way and
    // leave its curve open.
    EXPECT_GT(Alpha(), 0.05f);
    EXPECT_LT(Alpha(), 0.95f);
    // Brings the total to 0.775 s, just past the 0.75 s of the record.
    runtime.RunFor(0.4);
    EXPECT_EQ(Alpha(), 0.0f) << "faded out after 0.75 s";
}

TEST_F(HighlightTest, AnInactiveEnemyIgnoresBurstsAndModeNoneDoesNothing) {
    HighlightBehaviour& pooled = MakeHighlight(HighlightMode::All);
    // Kept because the next MakeHighlight points `sprite` at the other glow.
    Engine::Render::SpriteRenderer* pooledSprite = sprite;
    MakeHighlight(HighlightMode::None);
    runtime.Frame();
    // Switched off only after a frame, so it is an enemy that had already started, as one returned
    // to a pool would be.
    pooled.gameObject().SetActive(false);

    auto record = QModules::EventsManager::MakeEvent<GameTemplate::Events::Gameplay::ExplosionEvent>();
    // One unit away is well within reach, so distance is not what keeps the two glows dark.
    record->position = {1.0f, 0.0f};
    record->duration = 0.75f;
    QModules::EventsManager::EventBus::singleton().Send(record);
    EXPECT_EQ(pooledSprite->color().a, 0.0f);
    EXPECT_EQ(Alpha(), 0.0f);
}

// An enemy with jaws (shown while biting) and eyes (hidden while biting),
// and a player the units handler hands out.
class BiteAnimationTest : public GameCoreTesting::GameCoreTest {
protected:
    // Player and handler are made apart, and the handler does not know the player until a test
    // hands it over. The jaws start hidden and the eyes shown, which is the resting look. The def
    // must be filled before the component is added, as it is moved in, and Construct is called by
    // hand with the handler and the game data.
    BiteAnimationTest() {
        GameObject& handlerObject = scene().CreateGameObject("UnitsHandler");
        handler = &handlerObject.AddComponent<GameTemplate::Gameplay::UnitsHandler>(
            GameTemplate::Gameplay::UnitsHandlerDef{});
        player = &scene().CreateGameObject("Player").AddComponent<GameTemplate::Gameplay::PlayerBehaviour>(
            GameTemplate::Gameplay::PlayerBehaviourDef{});

        GameObject& enemy = scene().CreateGameObject("Enemy");
        jaws = &scene().CreateGameObject("Jaws", &enemy.transform());
        jaws->SetActive(false);
        eyes = &scene().CreateGameObject("Eyes", &enemy.transform());
        BiteAnimationBehaviourDef def;
        def.obstaclesLayer = Engine::LayerMask::Of(kObstacleLayer);
        def.biteAnimation.animationClip = {"bite", 0.5f, false, {}};
        def.biteAnimation.enableOnBiteAnimation = {jaws};
        def.biteAnimation.disableOnBiteAnimation = {eyes};
        enemy.AddComponent<BiteAnimationBehaviour>(std::move(def)).Construct(*gameData, handler);
    }

    [[nodiscard]] Engine::Scene& scene() { return runtime.scenes().activeScene(); }
    // Biting and Resting are not opposites. If just one of the two objects were switched, both
    // would be false, so a half-changed look fails either check.
    [[nodiscard]] bool Biting() const { return jaws->activeSelf() && !eyes->activeSelf(); }
    [[nodiscard]] bool Resting() const { return !jaws->activeSelf() && eyes->activeSelf(); }
    void PlayerAt(Vector3 position) { player->transform().position(position); }

    std::shared_ptr<GameCoreTesting::GameData> gameData = MakeGameData();
    GameTemplate::Gameplay::UnitsHandler* handler = nullptr;
    GameTemplate::Gameplay::PlayerBehaviour* player = nullptr;
    GameObject* jaws = nullptr;
    GameObject* eyes = nullptr;
};

TEST_F(BiteAnimationTest, ACloseVisiblePlayerOpensTheJawsTowardsItForAtLeastOneClipLength) {
    PlayerAt({4.0f, 0.0f, 0.0f});
    runtime.Frame();
    EXPECT_TRUE(Resting()) << "no player handed out yet";

    handler->PlayerBehaviour(player);
    runtime.Frame();
    ASSERT_TRUE(Biting());
    EXPECT_NEAR(jaws->transform().up().x, 1.0f, 1e-5f) << "the jaws face the player";
    // The bite radius is 5 and includes its edge. Moving the player from the right to below also
    // shows that the jaws go on turning while they are open.
    PlayerAt({0.0f, -5.0f, 0.0f});
    runtime.Frame();
    EXPECT_NEAR(jaws->transform().up().y, -1.0f, 1e-5f) << "at exactly the radius it still bites";

    // 9 units is out of reach, so from here on only the running clip keeps the jaws open. After
    // 0.4 s it is still going, and after 0.6 s in all its 0.5 s are over.
    PlayerAt({0.0f, -9.0f, 0.0f});
    runtime.RunFor(0.4);
    EXPECT_TRUE(Biting()) << "the look lasts the clip's 0.5 s";
    runtime.RunFor(0.2);
    EXPECT_TRUE(Resting());
}

TEST_F(BiteAnimationTest, APlayerFourUnitsAwayBehindAnObstacleIsNotBitten) {
    handler->PlayerBehaviour(player);
    // The block spans x from 1.5 to 2.5, across the straight line to the player. At 4 units the
    // player is within the radius of 5, so it is the block alone that prevents the bite.
    MakeObstacle(scene(), {2.0f, 0.0f, 0.0f});
    PlayerAt({4.0f, 0.0f, 0.0f});
    runtime.RunFrames(3);
    EXPECT_TRUE(Resting());
}

class StretchTest : public GameCoreTesting::GameCoreTest {
protected:
    StretchTest() {
        GameObject& enemy = runtime.scenes().activeScene().CreateGameObject("Enemy");
        body = &enemy.AddComponent<Engine::Rigidbody2D>();
        body->gravityScale(0.0f);
        capsule = &enemy.AddComponent<Engine::CapsuleCollider2D>();
        GameObject& face = runtime.scenes().activeScene().CreateGameObject("Face", &enemy.transform());
        // Width and height differ, so the test can tell whether each is scaled from its own
        // starting value or from the other's.
        face.transform().localScale({2.0f, 1.0f, 1.0f});
        auto& sprite = face.AddComponent<Engine::Render::SpriteRenderer>();
        enemy.AddComponent<StretchByVelocityBehaviour>(
                 GameTemplate::Scripts::Gameplay::StretchByVelocityBehaviourDef{&sprite})
            .Construct(*gameData);
        look = &face.transform();
    }

    std::shared_ptr<GameCoreTesting::GameData> gameData = MakeGameData();
    Engine::Rigidbody2D* body = nullptr;
    Engine::CapsuleCollider2D* capsule = nullptr;
    Engine::Transform* look = nullptr;
};

TEST_F(StretchTest, MovingUpDrawsTheSpriteWiderAndFlatterMovingDownNarrowerAndTallerAtRestItsOwnSize) {
    // The stretch is 1 plus a tenth of the y part of the direction of movement. Speed does not
    // matter: 30 units per second downwards gives the full 0.9 and no less. Moving diagonally, the
    // y part is 0.707, which gives 1.071. The capsule lies horizontally when the stretch is above
    // 1 and stands vertically otherwise, at rest too.
    const struct {
        Vector2 velocity;
        float xStretch;
        Engine::CapsuleDirection2D direction;
    } cases[] = {
        {{0.0f, 3.0f}, 1.1f, Engine::CapsuleDirection2D::Horizontal},
        {{0.0f, -30.0f}, 0.9f, Engine::CapsuleDirection2D::Vertical},
        {{3.0f, 3.0f}, 1.0f + 0.1f * std::sqrt(0.5f), Engine::CapsuleDirection2D::Horizontal},
        {{0.0f, 0.0f}, 1.0f, Engine::CapsuleDirection2D::Vertical},
    };
    for (const auto& c : cases) {
        // The look is given 120 frames to settle, as each case starts from the look the previous
        // one left behind. The velocity is set again before every frame so that the physics cannot
        // change it in between.
        for (int i = 0; i < 120; ++i) {
            body->velocity(c.velocity);
            runtime.Frame();
        }
        EXPECT_NEAR(look->localScale().x, 2.0f * c.xStretch, 1e-3f) << c.velocity.x << ", " << c.velocity.y;
        // The height takes the opposite change, 2 minus the stretch, from a starting height of 1:
        // moving up, the face becomes 2.2 wide and 0.9 high.
        EXPECT_NEAR(look->localScale().y, 2.0f - c.xStretch, 1e-3f);
        EXPECT_EQ(capsule->direction(), c.direction);
    }
}

}  // namespace
