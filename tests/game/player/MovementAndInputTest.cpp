/*
 * Checks how the stick and the keyboard become steering, how steering becomes the body's velocity,
 * and how the ceiling limits it. The tests place the body, hold the stick or press keys, run
 * single frames and compare the velocity with force times the physics step. Steering taken in one
 * frame acts in the physics step of the next, so a measurement lets one frame pass first.
 */
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "game/records/SpeedEffectEvent.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using PlayerTesting::PlayerTest;
using PlayerTesting::Vector2;

constexpr float kStep = Engine::Clock::kDefaultFixedDeltaTime;

class MovementAndInputTest : public PlayerTest {
protected:
    // The velocity one physics step adds, from the steering of the frame before.
    [[nodiscard]] Vector2 VelocityGainOfOneStep() {
        // Takes in the current steering. A gain measured over this frame could still come from the
        // steering before it.
        runtime.Frame();
        const Vector2 before = body().velocity();
        runtime.Frame();
        return body().velocity() - before;
    }

    // Sets the velocity as well, to zero unless one is given, so no speed is carried over from an
    // earlier case.
    void PutPlayerAt(Vector2 position, Vector2 velocity = {}) {
        body().position(position);
        body().velocity(velocity);
    }
};

TEST_F(MovementAndInputTest, TheStickSteersAtFullForceByItsAngleWithADeadZonePerAxis) {
    LoadRound();
    const float sqrtHalf = std::sqrt(0.5f);
    // The deflection is divided by its length, then an axis below 0.01 is zeroed and the other is
    // not scaled up again. (0.45, -50) has length 50.002, which gives (0.009, -0.99996) and then
    // (0, -0.99996).
    const struct {
        Vector2 deflection;  // pixels; 100 is the rim
        Vector2 steering;
    } cases[] = {
        {{5.0f, 0.0f}, {1.0f, 0.0f}},  // 5% steers as hard as the rim
        {{100.0f, 0.0f}, {1.0f, 0.0f}},
        {{-30.0f, 30.0f}, {-sqrtHalf, sqrtHalf}},
        {{0.45f, -50.0f}, {0.0f, -0.99996f}},  // x normalises to 0.009: below 0.01
        {{1.0f, -50.0f}, {0.019996f, -0.9998f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deflection.x << ", " << c.deflection.y);
        // Far below the ceiling at 5, which would otherwise swallow the upward case.
        PutPlayerAt({0.0f, -3.0f});
        HoldStick(c.deflection);
        const Vector2 gain = VelocityGainOfOneStep();
        EXPECT_NEAR(mover().Direction().x, c.steering.x, 1e-5f);
        EXPECT_NEAR(mover().Direction().y, c.steering.y, 1e-5f);
        if (c.steering.x == 0.0f) {
            EXPECT_EQ(mover().Direction().x, 0.0f) << "zeroed, not just small";
        }
        EXPECT_NEAR(gain.x, c.steering.x * 10.0f * kStep, 1e-4f);
        EXPECT_NEAR(gain.y, c.steering.y * 10.0f * kStep, 1e-4f);
        Release({0.0f, 0.0f});
    }
}

TEST_F(MovementAndInputTest, TheKeyboardSteersUnlessAPointerHoldsTheStick) {
    LoadRound();
    auto& keys = runtime.System<Engine::Input::InputSystem>();
    keys.SetKey(Engine::Input::Key::Right, true);
    keys.SetKey(Engine::Input::Key::Up, true);
    runtime.RunFor(0.5);
    EXPECT_NEAR(input().Direction().x, 0.70711f, 1e-5f) << "a diagonal is no faster";
    EXPECT_NEAR(input().Direction().y, 0.70711f, 1e-5f);

    // Both keys stay down from here on: the stick has to win over them while it is held, and they
    // steer again once it is released.
    HoldStick({-100.0f, 0.0f});
    EXPECT_EQ(input().Direction(), Vector2(-1.0f, 0.0f));
    Release({0.0f, 0.0f});
    EXPECT_NEAR(input().Direction().x, 0.70711f, 1e-5f);
}

TEST_F(MovementAndInputTest, SpeedSkillsRaiseTheForceAndInertiaDampsEveryStep) {
    LoadRound({{"_playerData", {{"_unitData", {{"_inertia", 0.5}}}}}});
    PutPlayerAt({0.0f, -3.0f}, {4.0f, 0.0f});
    // No steering yet, so this step only damps: 4 * 0.5 = 2.
    runtime.Frame();
    EXPECT_NEAR(body().velocity().x, 2.0f, 1e-4f);

    // Each event adds 1 to the force of 10, so two make it 12.
    for (int i = 0; i < 2; ++i) {
        QModules::EventsManager::EventBus::singleton().Send(
            QModules::EventsManager::MakeEvent<GameTemplate::Events::Gameplay::SpeedEffectEvent>());
    }
    EXPECT_FLOAT_EQ(mover().Speed(), 12.0f);
    PutPlayerAt({0.0f, -3.0f});
    HoldStick({100.0f, 0.0f});
    runtime.Frame();
    runtime.Frame();
    // Force 12 for one step, then the next step's damping: (v * 0.5) + 12 * step.
    const float v = body().velocity().x;
    runtime.Frame();
    // The damping comes before the push. The other order would give (v + 12 * step) * 0.5, which
    // is less.
    EXPECT_NEAR(body().velocity().x, v * 0.5f + 12.0f * kStep, 1e-4f);
    EXPECT_TRUE(player().GetComponent<Engine::Render::SpriteRenderer>()->flipX()) << "faces the way it moves";
}

TEST_F(MovementAndInputTest, AtTheCeilingUpwardSteeringAddsNothingAndAPlayerAboveIsPutBackOnIt) {
    LoadRound();
    ASSERT_FLOAT_EQ(mover().TopBoundary(), 5.0f);

    // Exactly on the ceiling, the edge case: full upward steering must neither lift the player nor
    // build up speed over several frames.
    PutPlayerAt({0.0f, 5.0f});
    HoldStick({0.0f, 100.0f});
    runtime.RunFrames(3);
    EXPECT_FLOAT_EQ(body().velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(player().transform().position().y, 5.0f);

    Release({0.0f, 0.0f});
    HoldStick({0.0f, -100.0f});
    EXPECT_NEAR(VelocityGainOfOneStep().y, -10.0f * kStep, 1e-4f) << "downward steering always pushes";
    Release({0.0f, 0.0f});
    runtime.Frame();

    // One unit too high and still rising. Only the height and the upward speed are corrected; the
    // sideways speed of 1 and the depth of -2 have to survive.
    PutPlayerAt({1.0f, 6.0f}, {1.0f, 3.0f});
    runtime.Frame();
    EXPECT_FLOAT_EQ(player().transform().position().y, 5.0f);
    EXPECT_FLOAT_EQ(body().velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(body().velocity().x, 1.0f);
    EXPECT_FLOAT_EQ(player().transform().position().z, -2.0f);
}

TEST_F(MovementAndInputTest, TheCeilingIsTheLowerOfTheSafeAreasTopAndTheHoverHeight) {
    // 2106 of 2340 pixels is 0.4 of the camera's 24 units above its centre.
    Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1080, 2340, 420.0f, Engine::Rect{0, 100, 1080, 2006}});
    // The safe area's top is 100 + 2006 = 2106 pixels, which makes 9.6 units. That is under the
    // hover height of 20, so it sets the ceiling.
    LoadRound({{"_targetHoverHeight", 20.0}});
    EXPECT_NEAR(mover().TopBoundary(), 9.6f, 1e-4f);

    // Turned on its side the device's top border is gone; the ceiling follows
    // by the next physics step.
    Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1080, 2340, 420.0f, Engine::Rect{0, 100, 1080, 2240}});
    runtime.Frame();
    // The safe area now reaches 100 + 2240 = 2340 pixels, the whole height: 0.5 * 24 = 12, still
    // below the hover height.
    EXPECT_NEAR(mover().TopBoundary(), 12.0f, 1e-4f);
}

}  // namespace
