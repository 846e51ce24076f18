#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace {

using Engine::Input::InputSystem;
using Engine::Input::Key;
using Engine::Input::PointerEvent;
using Engine::Input::PointerPhase;

class InputSystemTest : public ::testing::Test {
protected:
    // Frames of 0.05 s: the axes move 0.15 per frame.
    Engine::Runtime runtime{Engine::Runtime::Options{Engine::Clock::Mode::Virtual, 0.05, 1}};
    // Initialised from runtime, so it must stay declared after it.
    InputSystem& input = runtime.System<InputSystem>();
};

TEST_F(InputSystemTest, KeyboardAxesSmoothTowardsTheKeysAndSnapOnReversal) {
    input.SetKey(Key::Right, true);
    runtime.Frame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.15f, 1e-5f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    // Ten frames at 0.15 would reach 1.5, hence the clamp to 1.
    runtime.RunFrames(9);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f) << "clamped at full deflection";

    input.SetKey(Key::Right, false);
    // Two frames of release: 1 - 2 * 0.15 = 0.7. The raw axis drops to 0 at once.
    runtime.RunFrames(2);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.7f, 1e-5f) << "falls back at the gravity rate";
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);

    input.SetKey(Key::A, true);  // the other direction: snaps through 0 first
    // Without the snap the axis would only fall from 0.7 to 0.55; starting again from 0 gives
    // -0.15.
    runtime.Frame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.15f, 1e-5f);
    input.SetKey(Key::D, true);  // both held: neutral
    // The target is now 0, and one step of 0.15 brings -0.15 exactly back there.
    runtime.Frame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.0f, 1e-5f);

    input.SetKey(Key::W, true);
    input.SetKey(Key::Down, true);
    // Down is pressed and released before the frame, so W alone decides the axis.
    input.SetKey(Key::Down, false);
    runtime.Frame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputSystemTest, AxesIgnoreTheTimeScale) {
    // A paused game has no scaled time, so the axis can move here only if it runs on unscaled
    // time.
    Engine::Time::timeScale(0.0f);
    input.SetKey(Key::Up, true);
    runtime.Frame();
    EXPECT_NEAR(input.GetAxis("Vertical"), 0.15f, 1e-5f);
}

TEST_F(InputSystemTest, AnUnknownAxisIsAnErrorNamingIt) {
    try {
        (void)input.GetAxis("Jump");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Jump"), std::string::npos);
    }
    // Axis names are case-sensitive.
    EXPECT_THROW((void)input.GetAxisRaw("horizontal"), std::invalid_argument);
}

TEST_F(InputSystemTest, KeyEdgesLastOneFrameEvenForATapWithinAFrame) {
    input.SetKey(Key::Back, true);
    // Press and release both precede the frame. Both edges must still be reported, though the key
    // no longer counts as held.
    input.SetKey(Key::Back, false);
    runtime.Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKeyUp(Key::Back));
    EXPECT_FALSE(input.GetKey(Key::Back));
    runtime.Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    EXPECT_FALSE(input.GetKeyUp(Key::Back));

    input.SetKey(Key::Space, true);
    runtime.Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    input.SetKey(Key::Space, true);  // still held: no new press
    runtime.Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
}

TEST_F(InputSystemTest, InjectedPointerEventsArriveInTheNextInputPhaseForOneFrame) {
    input.PushPointer({-1, PointerPhase::Down, {10.0f, 20.0f}});
    input.PushPointer({3, PointerPhase::Move, {30.0f, 40.0f}});
    EXPECT_TRUE(input.pointers().events().empty());
    runtime.Frame();
    const auto& events = runtime.System<InputSystem>().pointers().events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].pointerId, -1);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[1].position, Engine::Vector2(30.0f, 40.0f));
    runtime.Frame();
    EXPECT_TRUE(input.pointers().events().empty());
}

TEST_F(InputSystemTest, TheStickHasADeadZoneAndOverridesTheKeys) {
    input.SetKey(Key::Left, true);
    // The stick's length is about 0.14, within the dead zone, so the Left key still decides.
    input.SetStick({0.1f, 0.1f});
    runtime.Frame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f) << "inside the dead zone the keys count";
    input.SetStick({1.0f, 0.0f});
    runtime.Frame();
    // The smoothed axis jumps to 1 in one frame: the stick is not eased in as keys are.
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    // The result fits a dead zone of 0.19: (0.595 - 0.19) / (1 - 0.19) = 0.405 / 0.81 = 0.5.
    input.SetStick({0.0f, -0.595f});
    runtime.Frame();
    EXPECT_NEAR(input.GetAxis("Vertical"), -0.5f, 1e-3f) << "rescaled past the dead zone";
}

class FakeSource final : public Engine::Input::IInputSource {
public:
    explicit FakeSource(int& polls) : m_polls(polls) {}
    void Poll(std::vector<Engine::SeamEvent>& events) override {
        ++m_polls;
        events.push_back(Engine::Input::PointerSeamEvent({7, PointerPhase::Up, {}}));
    }
    bool Rumble(float, float, int) override { return true; }

private:
    int& m_polls;
};

TEST_F(InputSystemTest, ASourceIsPolledEachInputPhaseAndCarriesTheRumble) {
    EXPECT_FALSE(input.Rumble(1.0f, 1.0f, 10)) << "no gamepad headless";
    int polls = 0;
    input.UseSource(std::make_unique<FakeSource>(polls));
    runtime.RunFrames(2);
    EXPECT_EQ(polls, 2);
    // Two polls pushed two events, but the first frame's event is already gone.
    ASSERT_EQ(input.pointers().events().size(), 1u) << "what the source reports is seen in the same phase";
    EXPECT_TRUE(input.Rumble(1.0f, 1.0f, 10));
    // Drops the source while polls still exists; the runtime outlives this local, and the source
    // refers to it.
    input.UseSource(nullptr);
}

// What the input system read in one frame.
struct Seen {
    bool rightDown, rightHeld, backUp, paused, quit;
    float horizontal, vertical;
    std::size_t pointers;
    bool operator==(const Seen&) const = default;
};

Seen Look(Engine::Runtime& runtime) {
    const InputSystem& input = runtime.System<InputSystem>();
    return {input.GetKeyDown(Key::Right), input.GetKey(Key::Right), input.GetKeyUp(Key::Back), runtime.isPaused(),
            runtime.quitRequested(), input.GetAxis("Horizontal"), input.GetAxis("Vertical"),
            input.pointers().events().size()};
}

TEST(InputSeamTest, TheSourcesEventsRecordedAndPlayedBackReadTheSameFrameByFrame) {
    using namespace Engine::Input;
    const std::vector<std::vector<Engine::SeamEvent>> arrivals = {
        {KeyEvent(Key::Right, true), KeyEvent(Key::Back, true)},
        {PointerSeamEvent({3, PointerPhase::Down, {1.0f, 2.0f}}), KeyEvent(Key::Back, false), PauseEvent(true)},
        {StickEvent({0.0f, 0.9f}), PointerSeamEvent({3, PointerPhase::Up, {1.0f, 2.0f}})},
        {KeyEvent(Key::Right, false), PauseEvent(false), QuitEvent()},
    };
    struct Script final : IInputSource {
        explicit Script(const std::vector<std::vector<Engine::SeamEvent>>& frames) : frames(frames) {}
        void Poll(std::vector<Engine::SeamEvent>& events) override {
            if (next < frames.size()) events.insert(events.end(), frames[next].begin(), frames[next].end());
            ++next;
        }
        const std::vector<std::vector<Engine::SeamEvent>>& frames;
        std::size_t next = 0;
    };
    struct Tape final : Engine::ISeamObserver, Engine::ISeamFeed {
        void OnFrameEnd(const Engine::SeamFrame& frame) override { frames.push_back(frame); }
        [[nodiscard]] bool finished() const override { return next == frames.size(); }
        void Next(Engine::SeamFrame& frame) override { frame = frames[next++]; }
        std::vector<Engine::SeamFrame> frames;
        std::size_t next = 0;
    } tape;

    std::vector<Seen> live, played;
    {
        Engine::Runtime runtime{Engine::Runtime::Options{Engine::Clock::Mode::Virtual, 0.05, 1}};
        runtime.System<InputSystem>().UseSource(std::make_unique<Script>(arrivals));
        runtime.seam().observer(&tape);
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            runtime.Frame();
            live.push_back(Look(runtime));
        }
        runtime.seam().observer(nullptr);
    }
    {
        Engine::Runtime runtime;
        runtime.System<InputSystem>();
        runtime.seam().feed(&tape);
        while (!tape.finished()) {
            runtime.Frame();
            played.push_back(Look(runtime));
        }
        runtime.seam().feed(nullptr);
    }
    EXPECT_EQ(played, live);
    EXPECT_EQ(live[0], (Seen{true, true, false, false, false, 0.15f, 0.0f, 0}));
    EXPECT_TRUE(live[1].paused && live[1].backUp && live[1].pointers == 1);
    EXPECT_TRUE(live[3].quit && !live[3].paused);
}

}  // namespace
