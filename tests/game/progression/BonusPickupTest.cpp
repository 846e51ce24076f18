#include <gtest/gtest.h>

#include "content/Layers.h"
#include "content/ProgressionTemplates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/SceneObjectPool.h"
#include "game/player/InputHandler.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/UnitsHandler.h"
#include "game/progression/BonusBehaviour.h"
#include "game/progression/BonusManager.h"
#include "game/progression/BonusSpawner.h"
#include "game/records/UnitDied.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace {

using namespace ProgressionTesting;
using GameTemplate::Gameplay::SceneObjectPool;
using GameTemplate::Gameplay::UnitsHandler;
using GameTemplate::Scripts::GameData::UnitType;
using GameTemplate::Scripts::Gameplay::BonusManager;

// The content's pickups dropped by the spawner around a player at the
// origin that carries two colliders on its own object.
class BonusPickupTest : public ProgressionTest {
protected:
    void Build(float bonusChance = 1.0f, float driftDelay = 5.0f) {
        UseGameData({{"_bonusChance", bonusChance}, {"_bonusDriftDelay", driftDelay}});
        LoadScene(
            [this](Engine::Scene& s) {
                pool = &s.CreateGameObject("BonusPool")
                            .AddComponent<SceneObjectPool>(GameTemplate::Gameplay::SceneObjectPoolDef{
                                Content::ProgressionTemplates::Bonus(), 10, 100});
                manager = &s.CreateGameObject("BonusManager").AddComponent<BonusManager>();
                s.CreateGameObject("InputHandler").AddComponent<GameTemplate::Gameplay::Input::InputHandler>();
                units = &s.CreateGameObject("UnitsHandler")
                             .AddComponent<UnitsHandler>(GameTemplate::Gameplay::UnitsHandlerDef{});
                s.CreateGameObject("BonusSpawner").AddComponent<GameTemplate::Scripts::Gameplay::BonusSpawner>();

                Engine::GameObject& player = s.CreateGameObject("Player");
                player.layer(Content::Layers::kPlayer);
                player.AddComponent<Engine::Rigidbody2D>().bodyType(Engine::RigidbodyType2D::Kinematic);
                player.AddComponent<Engine::BoxCollider2D>();
                player.AddComponent<Engine::CircleCollider2D>(0.6f);
                playerBehaviour = &player.AddComponent<GameTemplate::Gameplay::PlayerBehaviour>(
                    GameTemplate::Gameplay::PlayerBehaviourDef{});
                enemy = &s.CreateGameObject("Enemy");
            },
            [this](Engine::Di::DiContainer& container) {
                container.Bind<SceneObjectPool>().WithId("BonusPool").FromInstance(*pool);
                container.Bind<BonusManager>().FromComponentInHierarchy();
                container.Bind<UnitsHandler>().FromComponentInHierarchy();
                container.Bind<GameTemplate::Gameplay::Input::InputHandler>().FromComponentInHierarchy();
            });
        units->PlayerBehaviour(playerBehaviour);
        runtime.Frame();
    }

    // One enemy object serves for all deaths: it is moved first, then its transform goes out with
    // the event. A drop has to take its place while the event is handled, because the next death
    // moves the same object.
    void Die(Engine::Vector3 at, UnitType type = UnitType::Enemy) {
        enemy->transform().position(at);
        Send<GameTemplate::Events::Gameplay::UnitDied>([this, type](GameTemplate::Events::Gameplay::UnitDied& died) {
            died.UnitType(type);
            died.UnitTransform(&enemy->transform());
        });
    }

    // Counts children whether active or not, so a pickup that was merely switched off would still
    // be counted; a destroyed one is gone.
    [[nodiscard]] int Pickups() const { return pool->transform().childCount(); }
    [[nodiscard]] Engine::GameObject& Pickup(int index = 0) const {
        return pool->transform().GetChild(index).gameObject();
    }

    SceneObjectPool* pool = nullptr;
    BonusManager* manager = nullptr;
    UnitsHandler* units = nullptr;
    GameTemplate::Gameplay::PlayerBehaviour* playerBehaviour = nullptr;
    Engine::GameObject* enemy = nullptr;
};

TEST_F(BonusPickupTest, EnemyDeathsDropByChanceAtTheDeadUnitsPlaceAndThePlayersDeathNever) {
    struct Case {
        float chance;
        int drops;
    };
    // Chance 0 still drops on a draw of exactly 0, which twenty seeded draws
    // do not make.
    for (const Case c : {Case{1.0f, 20}, Case{0.0f, 0}}) {
        Build(c.chance);
        // No frame runs between these deaths and the checks, so the pickups cannot fall or be
        // collected, and the first one can be compared exactly with its place of death.
        for (int i = 0; i < 20; ++i) Die({40.0f + static_cast<float>(i), 30.0f, -1.0f});
        EXPECT_EQ(Pickups(), c.drops) << "chance " << c.chance;
        if (c.drops > 0) {
            EXPECT_EQ(Pickup(0).transform().position(), (Engine::Vector3{40.0f, 30.0f, -1.0f}));
        }
        // In the case with chance 1 an enemy dying here would be sure to drop, so the unchanged
        // count is due to the unit type.
        Die({40.0f, 30.0f, -1.0f}, UnitType::Player);
        EXPECT_EQ(Pickups(), c.drops) << "the player's death drops nothing";
    }
}

TEST_F(BonusPickupTest, APickupFallsOutsideTheAttractionDistanceAndHomesInWithinIt) {
    struct Case {
        float distance;
        bool homes;
    };
    const float frame = static_cast<float>(runtime.clock().frameStep());
    // The two distances lie on either side of the attraction distance. The drop's z of -1 must not
    // count: with it 3.45 would become sqrt(11.9 + 1), about 3.59, which is farther than the 3.55
    // that is already out of reach.
    for (const Case c : {Case{3.45f, true}, Case{3.55f, false}}) {
        Build();
        Die({c.distance, 0.0f, -1.0f});
        runtime.Frame();
        Engine::GameObject& pickup = Pickup();
        const auto& body = *pickup.GetComponent<Engine::Rigidbody2D>();
        const auto& collider = *pickup.GetComponent<Engine::BoxCollider2D>();
        const Engine::Vector3 position = pickup.transform().position();
        if (c.homes) {
            EXPECT_EQ(body.gravityScale(), 0.0f);
            EXPECT_TRUE(collider.isTrigger());
            // After a single frame of homing the pickup is nearer by speed * frame, its z has gone
            // from -1 to the player's 0, and its speed has grown once by acceleration * frame.
            EXPECT_NEAR(position.x, c.distance - gameData->BonusMoveSpeed() * frame, 0.01f);
            EXPECT_EQ(position.z, 0.0f);
            EXPECT_NEAR(pickup.GetComponent<GameTemplate::Scripts::Gameplay::BonusBehaviour>()->currentSpeed(),
                        gameData->BonusMoveSpeed() + gameData->BonusAcceleration() * frame, 1e-4f);
        } else {
            EXPECT_EQ(body.gravityScale(), 1.0f);
            EXPECT_FALSE(collider.isTrigger());
            // The pickup starts just out of reach, and falling takes it further away, so it does
            // not begin to home during this half second.
            runtime.RunFor(0.5);
            const Engine::Vector3 fallen = pickup.transform().position();
            EXPECT_LT(fallen.y, -0.5f) << "it falls";
            EXPECT_NEAR(fallen.x, c.distance, 0.01f);

            // Caught up by the player in mid-fall, it keeps nothing of its fall.
            playerBehaviour->transform().position({fallen.x - 3.0f, fallen.y, 0.0f});
            runtime.Frame();
            EXPECT_EQ(body.gravityScale(), 0.0f);
            // The frame that caught the pickup may still have moved it, so its height is read
            // afterwards and the player is levelled with it again. From then on a change in y
            // could only be speed left over from the fall.
            const float caught = pickup.transform().position().y;
            playerBehaviour->transform().position({fallen.x - 3.0f, caught, 0.0f});
            runtime.RunFrames(6);
            EXPECT_NEAR(pickup.transform().position().y, caught, 0.001f) << "it flies straight to the player";
        }
    }
}

TEST_F(BonusPickupTest, AHomingPickupPassesObstaclesAndIsCollectedOnceByThePlayer) {
    Build();
    Engine::GameObject& wall = scene().CreateGameObject("Wall");
    wall.layer(Content::Layers::kBlocks);
    // The wall covers x from 1.35 to 1.65 and y from -3 to 3, right across the straight way from x
    // = 3 to the player. A solid pickup would be stopped by it.
    wall.transform().position({1.5f, 0.0f, 0.0f});
    wall.AddComponent<Engine::BoxCollider2D>().size({0.3f, 6.0f});
    Die({3.0f, 0.0f, -1.0f});

    runtime.RunFor(1.5);
    EXPECT_EQ(Pickups(), 0) << "collected pickups are destroyed";
    EXPECT_EQ(pool->CountIdle(), 0) << "and not returned";
    // Both colliders can report the touch before the pickup is gone, so a count of 2 would mean
    // that each report was counted.
    EXPECT_EQ(manager->currentBonusCount(), 1.0f) << "two colliders on the player, one collection";
}

TEST_F(BonusPickupTest, APickupOutOfReachDriftsToThePlayerOnceItHasLainThereForTheDriftDelay) {
    Build(1.0f, 2.0f);
    // On a floor, out of reach.
    Engine::GameObject& floor = scene().CreateGameObject("Floor");
    floor.layer(Content::Layers::kBlocks);
    floor.transform().position({10.0f, -1.0f, 0.0f});
    floor.AddComponent<Engine::BoxCollider2D>().size({4.0f, 0.5f});
    Die({10.0f, 0.0f, -1.0f});
    runtime.RunFor(1.9);
    ASSERT_EQ(Pickups(), 1);
    const Engine::Vector3 lying = Pickup().transform().position();
    EXPECT_NEAR(lying.x, 10.0f, 0.05f) << "it lies where it fell";
    EXPECT_GT(lying.y, -1.0f) << "on the floor";
    EXPECT_EQ(Pickup().GetComponent<Engine::Rigidbody2D>()->gravityScale(), 1.0f);

    runtime.RunFor(0.2);
    EXPECT_TRUE(Pickup().GetComponent<Engine::BoxCollider2D>()->isTrigger()) << "2 s on: it drifts, as if in reach";
    EXPECT_LT(Pickup().transform().position().x, lying.x);
    runtime.RunFor(3.0);
    EXPECT_EQ(Pickups(), 0);
    EXPECT_EQ(manager->currentBonusCount(), 1.0f) << "the player collects it";
}

}  // namespace
