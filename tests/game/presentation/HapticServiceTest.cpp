/*
 * Checks what vibration the haptic service asks for, given a configured duration and a preset. The
 * fixture replaces the rumble output with a recorder, and the table pairs a duration with the
 * motor levels and length that should arrive there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/haptics/Haptics.h"
#include "game/presentation/HapticService.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using Engine::Haptics::HapticPreset;
using Engine::Haptics::Haptics;
using GameTemplate::Scripts::Utility::HapticService;

struct Rumble {
    float low;
    float high;
    int milliseconds;
};

class HapticServiceTest : public GameCoreTesting::GameCoreTest {
protected:
    HapticServiceTest() {
        // Stands in for the motor: a request lands in rumbles, where the test can read its values.
        Haptics::UseRumble([this](float low, float high, int milliseconds) {
            rumbles.push_back({low, high, milliseconds});
            return true;
        });
    }

    std::vector<Rumble> rumbles;
};

TEST_F(HapticServiceTest, PlayHapticPlaysTheConfiguredVibrationOrItsPresetWhereThatIsTooShort) {
    const struct {
        // Seconds, while the rumble is in milliseconds: 0.2 becomes 200.
        double duration;
        Rumble expected;
    } cases[] = {
        // Both motors at full amplitude for a balanced frequency of 0.5.
        {0.2, {1.0f, 1.0f, 200}},
        // The default 10 ms cannot be felt on a rumble motor: the preset
        // (heavy impact) plays instead.
        {0.01, {0.9f, 0.6f, 90}},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so that a size of 1 means one rumble from this PlayHaptic call.
        rumbles.clear();
        const auto gameData = MakeGameData({{"_hapticDuration", c.duration}});
        HapticService service;
        service.Construct(*gameData, HapticPreset::HeavyImpact);
        service.PlayHaptic();
        ASSERT_EQ(rumbles.size(), 1u) << c.duration;
        EXPECT_FLOAT_EQ(rumbles[0].low, c.expected.low);
        EXPECT_FLOAT_EQ(rumbles[0].high, c.expected.high);
        EXPECT_EQ(rumbles[0].milliseconds, c.expected.milliseconds);
        EXPECT_EQ(Haptics::fallbackPreset(), HapticPreset::HeavyImpact);
    }
}

}  // namespace
