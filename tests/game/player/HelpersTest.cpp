#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "game/player/AutopilotInputSystem.h"
#include "game/player/HumanLikeInputSystem.h"
#include "game/player/Autoplay.h"
#include "game/player/PlayerDirection.h"
#include "game/player/RotatableObject.h"
#include "game/records/RotateControllerPressed.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using GameTemplate::Gameplay::Input::AutopilotInputSystem;
using GameTemplate::Gameplay::Input::AutopilotSettings;
using GameTemplate::Gameplay::Input::Autoplay;
using PlayerTesting::PlayerTest;
using PlayerTesting::Vector2;
using PlayerTesting::Vector3;

// Place puts objects on these two layers and the autopilot's masks are made from the same
// constants, so they have to stay in step.
constexpr int kThreatLayer = 8;
constexpr int kPickupLayer = 12;

void Rotate(float degrees) {
    auto pressed = QModules::EventsManager::MakeEvent<GameTemplate::Events::Gameplay::RotateControllerPressed>();
    pressed->rotation = degrees;
    QModules::EventsManager::EventBus::singleton().Send(pressed);
}

using HelpersTest = PlayerTest;

TEST_F(HelpersTest, ARotatableObjectTurnsAboutItsOwnVerticalAxis) {
    LoadRound();
    Engine::GameObject& object = runtime.scenes().activeScene().CreateGameObject("Platform");
    // With a roll of 30 degrees the object's own y axis differs from the world's, so a turn about
    // the wrong one shows.
    object.transform().localEulerAngles({0.0f, 0.0f, 30.0f});
    object.AddComponent<GameTemplate::Gameplay::RotatableObject>();
    runtime.Frame();

    // The turns must add up: 10 + 10 - 10 = 10. If each event replaced the last, the object would
    // end at -10.
    Rotate(10.0f);
    Rotate(10.0f);
    Rotate(-10.0f);
    // The turn stands on the right of the product, which applies it about the object's own axis.
    // The other order would turn it about the parent's y.
    const Engine::Quaternion expected = Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f) * Engine::Quaternion::Euler(0.0f, 10.0f, 0.0f);
    const Engine::Quaternion turned = object.transform().localRotation();
    // A quaternion and its negative are the same rotation, so a dot product of either 1 or -1
    // means a match.
    const float dot = turned.x * expected.x + turned.y * expected.y + turned.z * expected.z + turned.w * expected.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f) << "+10 about the object's own y, after its roll";
}

TEST_F(HelpersTest, PlayerDirectionPointsFromItsTargetToThePlayerAndKeepsTheLastWhenTheRoundHasNone) {
    LoadRound();
    Engine::GameObject& boss = runtime.scenes().activeScene().CreateGameObject("Boss");
    boss.transform().position({1.0f, 1.0f, 5.0f});
    auto& direction = boss.AddComponent<GameTemplate::Scripts::Utility::PlayerDirection>();
    // With the player at (0, -3) this is (0, -3) - (1, 1) = (-1, -4). The boss's z of 5 plays no
    // part.
    EXPECT_EQ(direction.GetDirection(), Vector2(-1.0f, -4.0f)) << "not normalised";

    // The boss moves after the player is taken out, so an unchanged result must be the stored one
    // and not a new calculation.
    units().PlayerBehaviour(nullptr);
    boss.transform().position({10.0f, 10.0f, 0.0f});
    EXPECT_EQ(direction.GetDirection(), Vector2(-1.0f, -4.0f));
}

class AutopilotTest : public PlayerTest {
protected:
    AutopilotTest() {
        Autoplay::enabled(true);
        inputDef.autopilot = AutopilotSettings{Engine::LayerMask::Of(kThreatLayer), 4.0f, {}, 1.5f,
                                               Engine::LayerMask::Of(kPickupLayer), 8.0f};
    }
    // The switch is static and would otherwise stay on for the tests that run later.
    ~AutopilotTest() override { Autoplay::enabled(false); }

    // The offset is taken from where the player stands at the call; the object does not follow it
    // afterwards.
    Engine::GameObject& Place(int layer, Vector2 offsetFromPlayer) {
        Engine::GameObject& object = runtime.scenes().activeScene().CreateGameObject("Neighbour");
        object.layer(layer);
        object.transform().position(player().transform().position() + Vector3(offsetFromPlayer));
        object.AddComponent<Engine::CircleCollider2D>(0.5f);
        return object;
    }
};

TEST_F(AutopilotTest, WithAutoplayTheAutopilotFleesThreatsSeeksPickupsAndRestsAtHome) {
    LoadRound();
    ASSERT_NE(dynamic_cast<AutopilotInputSystem*>(input().InputSystem()), nullptr);
    runtime.Frame();
    EXPECT_EQ(input().Direction(), Vector2::zero()) << "home, nothing near";

    Engine::GameObject& pickup = Place(kPickupLayer, {-5.0f, 0.0f});
    runtime.Frame();
    EXPECT_NEAR(input().Direction().x, -1.0f, 1e-4f);

    // Placed on the same side as the pickup, so fleeing gives a positive x and seeking a negative
    // one, and the sign tells which won.
    Engine::GameObject& threat = Place(kThreatLayer, {-1.5f, 0.5f});
    runtime.Frame();
    EXPECT_GT(input().Direction().x, 0.0f) << "fleeing beats the pickup";
    EXPECT_NEAR(input().Direction().magnitude(), 1.0f, 1e-5f);

    Engine::Destroy(threat);
    Engine::Destroy(pickup);
    // Level with home and 3 units to its right, so the way back is straight left.
    player().GetComponent<Engine::Rigidbody2D>()->position({3.0f, -3.0f});
    runtime.RunFrames(2);
    EXPECT_NEAR(input().Direction().x, -1.0f, 1e-4f) << "back home";
}

}  // namespace

namespace {

using GameTemplate::Gameplay::Input::Bot;
using GameTemplate::Gameplay::Input::HumanLikeInputSystem;
using GameTemplate::Gameplay::Input::IdleInputSystem;

class BotTest : public AutopilotTest {
protected:
    ~BotTest() override { Autoplay::bot(Bot::Autopilot); }

    // One of the eight directions of the arrow keys.
    static bool IsArrowDirection(Vector2 direction) {
        const float diagonal = std::sqrt(0.5f);
        for (const float component : {direction.x, direction.y}) {
            const float size = std::abs(component);
            if (size > 1e-4f && std::abs(size - 1.0f) > 1e-4f && std::abs(size - diagonal) > 1e-4f) return false;
        }
        return std::abs(direction.magnitude() - 1.0f) < 1e-4f;
    }
};

TEST_F(BotTest, TheHumanLikeBotTurnsAwayAlongTheArrowKeysAQuarterSecondLate) {
    Autoplay::bot(Bot::Human);
    LoadRound();
    ASSERT_NE(dynamic_cast<HumanLikeInputSystem*>(input().InputSystem()), nullptr);
    runtime.RunFrames(20);
    EXPECT_EQ(input().Direction(), Vector2::zero()) << "nothing near";

    Engine::GameObject& threat = Place(kThreatLayer, {-1.5f, 0.0f});
    runtime.RunFrames(10);
    EXPECT_EQ(input().Direction(), Vector2::zero()) << "0.2 s: not yet reacting";
    runtime.RunFrames(5);
    EXPECT_TRUE(IsArrowDirection(input().Direction())) << input().Direction().x << ", " << input().Direction().y;
    EXPECT_GT(input().Direction().x, 0.0f) << "away from the threat, give or take its wobble";

    // The threat gone, the gem close by draws it, as late.
    Engine::Destroy(threat);
    Place(kPickupLayer, {0.0f, -3.0f});
    runtime.RunFrames(10);
    EXPECT_GT(input().Direction().x, 0.0f) << "still fleeing what it saw a moment ago";
    runtime.RunFrames(10);
    EXPECT_TRUE(IsArrowDirection(input().Direction()));
    EXPECT_LT(input().Direction().y, 0.0f) << "down to the gem";
}

TEST_F(BotTest, TheIdleBotNeverSteers) {
    Autoplay::bot(Bot::Idle);
    LoadRound();
    ASSERT_NE(dynamic_cast<IdleInputSystem*>(input().InputSystem()), nullptr);
    Place(kThreatLayer, {-1.0f, 0.0f});
    Place(kPickupLayer, {2.0f, 0.0f});
    runtime.RunFrames(30);
    EXPECT_EQ(input().Direction(), Vector2::zero());
}

TEST(BotNamesTest, EachBotHasANameThatReadsBack) {
    for (const Bot bot : {Bot::Autopilot, Bot::Human, Bot::Idle}) {
        EXPECT_EQ(GameTemplate::Gameplay::Input::ParseBot(GameTemplate::Gameplay::Input::NameOf(bot)), bot);
    }
    EXPECT_FALSE(GameTemplate::Gameplay::Input::ParseBot("Human").has_value()) << "names are lower case";
}

}  // namespace
