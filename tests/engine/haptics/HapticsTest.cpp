#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"

namespace {

using Engine::Haptics::HapticPreset;
using Engine::Haptics::Haptics;

// The defaulted comparison is exact on floats. That suits recorded calls compared with each other,
// while computed strengths in the table test use EXPECT_FLOAT_EQ.
struct RumbleCall {
    float low;
    float high;
    int milliseconds;
    bool operator==(const RumbleCall&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// RumbleCall.
void PrintTo(const RumbleCall& call, std::ostream* out) {
    *out << "{" << call.low << ", " << call.high << ", " << call.milliseconds << " ms}";
}

class HapticsTest : public ::testing::Test {
protected:
    HapticsTest() {
        // The call is recorded before accepts is asked, so rejected calls are kept too and
        // calls.size() is the 1-based number of the current call.
        Haptics::UseRumble([this](float low, float high, int milliseconds) {
            calls.push_back({low, high, milliseconds});
            return accepts(calls.size());
        });
    }

    // The rumble a preset plays, recorded on its own.
    RumbleCall RumbleOf(HapticPreset preset) {
        // Clears the record before and after, so a test must not rely on earlier calls surviving a
        // use of this helper.
        calls.clear();
        Haptics::PlayPreset(preset);
        EXPECT_EQ(calls.size(), 1u);
        // EXPECT_EQ does not stop the function, so the empty case needs a guard before back().
        const RumbleCall call = calls.empty() ? RumbleCall{} : calls.back();
        calls.clear();
        return call;
    }

    // Declared before the runtime, so it is built first and destroyed last, and capture spans the
    // runtime's whole life.
    Engine::ScopedLogCapture log;
    Engine::Runtime runtime;
    std::vector<RumbleCall> calls;
    // Whether the controller plays the n-th call (1-based).
    std::function<bool(std::size_t)> accepts = [](std::size_t) { return true; };
};

TEST_F(HapticsTest, ConstantMapsAmplitudeFrequencyAndLengthOntoTheMotors) {
    struct Case {
        float amplitude, frequency, seconds;
        RumbleCall expected;
    };
    const Case cases[] = {
        {1.0f, 0.5f, 0.2f, {1.0f, 1.0f, 200}},     // the middle runs both motors fully
        {0.8f, 0.0f, 0.1f, {0.8f, 0.0f, 100}},     // low frequency only
        {0.6f, 1.0f, 0.05f, {0.0f, 0.6f, 50}},     // high frequency only
        {0.5f, 0.25f, 0.3f, {0.5f, 0.25f, 300}},   // leaning to the low motor
        {2.0f, -1.0f, 0.0404f, {1.0f, 0.0f, 40}},  // clamped, rounded to milliseconds
    };
    for (const Case& c : cases) {
        calls.clear();
        Haptics::PlayConstant(c.amplitude, c.frequency, c.seconds);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_FLOAT_EQ(calls[0].low, c.expected.low) << c.amplitude << " " << c.frequency;
        EXPECT_FLOAT_EQ(calls[0].high, c.expected.high) << c.amplitude << " " << c.frequency;
        EXPECT_EQ(calls[0].milliseconds, c.expected.milliseconds) << c.seconds;
    }
    calls.clear();
    Haptics::PlayConstant(0.0f, 0.5f, 1.0f);
    // A length of zero is dropped silently, unlike the 10 ms request in the next test, which gets
    // the fallback preset.
    Haptics::PlayConstant(1.0f, 0.5f, 0.0f);
    EXPECT_TRUE(calls.empty()) << "no strength or no length is no vibration";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(HapticsTest, TheFallbackPresetPlaysWhereTheConstantCannot) {
    EXPECT_EQ(Haptics::fallbackPreset(), HapticPreset::SoftImpact);
    // Both presets are sampled up front because RumbleOf empties the record the later checks read.
    const RumbleCall soft = RumbleOf(HapticPreset::SoftImpact);
    const RumbleCall heavy = RumbleOf(HapticPreset::HeavyImpact);

    // Too short for a rumble motor: the game's 10 ms tap.
    Haptics::PlayConstant(1.0f, 0.5f, 0.01f);
    EXPECT_EQ(calls, std::vector<RumbleCall>{soft});

    calls.clear();
    Haptics::SetFallbackPreset(HapticPreset::HeavyImpact);
    EXPECT_EQ(Haptics::fallbackPreset(), HapticPreset::HeavyImpact);
    Haptics::PlayConstant(1.0f, 0.5f, 0.01f);
    EXPECT_EQ(calls, std::vector<RumbleCall>{heavy});

    // The controller rejects the constant form but plays the preset.
    calls.clear();
    // Call 1 is refused and call 2 accepted, so the record holds the constant attempt followed by
    // the fallback, which is still HeavyImpact.
    accepts = [](std::size_t n) { return n > 1; };
    Haptics::PlayConstant(0.7f, 0.5f, 0.5f);
    EXPECT_EQ(calls, (std::vector<RumbleCall>{{0.7f, 0.7f, 500}, heavy}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(HapticsTest, EveryPresetAndTheDefaultVibrationCanBeFelt) {
    std::vector<RumbleCall> seen;
    // Walks the presets by number; 8 is the last valid value, as the cast of 9 below must throw. A
    // new preset has to move both limits.
    for (int value = 0; value <= 8; ++value) {
        const RumbleCall call = RumbleOf(static_cast<HapticPreset>(value));
        EXPECT_GE(call.milliseconds, Haptics::kShortestConstantSeconds * 1000.0f) << value;
        EXPECT_GT(call.low + call.high, 0.0f) << value;
        EXPECT_LE(std::max(call.low, call.high), 1.0f) << value;
        // Compared with the presets before it, so no two may share strengths and length.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), call), 0) << "preset " << value << " repeats another";
        seen.push_back(call);
    }
    Haptics::DefaultVibration();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].low, 1.0f);
    EXPECT_EQ(calls[0].high, 1.0f);
    EXPECT_GE(calls[0].milliseconds, 100);

    EXPECT_THROW(Haptics::PlayPreset(static_cast<HapticPreset>(9)), std::invalid_argument);
    EXPECT_THROW(Haptics::SetFallbackPreset(static_cast<HapticPreset>(200)), std::invalid_argument);
    // The rejected value 200 must leave the earlier setting in place.
    EXPECT_EQ(Haptics::fallbackPreset(), HapticPreset::SoftImpact);
}

TEST_F(HapticsTest, WithoutAControllerNothingHappensAndOneLineIsLogged) {
    // With each call refused, the fallback fails as well. Four requests still give one log line,
    // so the notice is not repeated.
    accepts = [](std::size_t) { return false; };
    Haptics::PlayConstant(1.0f, 0.5f, 0.2f);
    Haptics::PlayConstant(1.0f, 0.5f, 0.01f);
    Haptics::PlayPreset(HapticPreset::Success);
    Haptics::DefaultVibration();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Info);
    EXPECT_NE(log.Lines()[0].message.find("No game controller"), std::string::npos) << log.Lines()[0].message;
}

TEST(HapticsDefaultRumbleTest, GoesThroughTheInputSystemsSource) {
    Engine::ScopedLogCapture log;
    Engine::Runtime runtime;
    Haptics::DefaultVibration();  // no input system at all
    EXPECT_EQ(runtime.FindSystem<Engine::Input::InputSystem>(), nullptr) << "haptics does not create one";

    struct RecordingSource final : Engine::Input::IInputSource {
        void Poll(std::vector<Engine::SeamEvent>&) override {}
        bool Rumble(float low, float high, int milliseconds) override {
            calls.push_back({low, high, milliseconds});
            return true;
        }
        std::vector<RumbleCall> calls;
    };
    auto source = std::make_unique<RecordingSource>();
    RecordingSource& recorded = *source;
    runtime.System<Engine::Input::InputSystem>().UseSource(std::move(source));
    Haptics::PlayConstant(0.5f, 0.5f, 0.25f);
    EXPECT_EQ(recorded.calls, (std::vector<RumbleCall>{{0.5f, 0.5f, 250}}));
    EXPECT_EQ(log.Lines().size(), 1u) << "only the attempt without a controller was reported";
}

TEST(HapticsWithoutRuntimeTest, CallsDoNothing) {
    // A precondition: a runtime left alive by another test would make the calls below take a
    // different path.
    ASSERT_EQ(Engine::Runtime::TryCurrent(), nullptr);
    Haptics::PlayConstant(1.0f, 0.5f, 0.2f);
    Haptics::PlayPreset(HapticPreset::Selection);
    Haptics::DefaultVibration();
    EXPECT_EQ(Haptics::fallbackPreset(), Haptics::kDefaultFallbackPreset);
}

}  // namespace
