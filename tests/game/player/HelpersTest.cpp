/*
 * Checks an object that turns on rotation events, a direction that points to the player, and the
 * autopilot that steers the player while Autoplay is on. Each test loads a round, changes the
 * scene or sends an event, and reads the result from the component, after a frame where the
 * autopilot has to look around again. The autopilot's switch and settings are set in the test
 * class's constructor, so they are in place before LoadRound builds the round.
 */
#include "engine/physics/CircleCollider2D.h"
#include "game/player/AutopilotInputSystem.h"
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
