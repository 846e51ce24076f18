/*
 * Checks the game's sound bank and music: clip lengths, volumes and voice limits, and that the
 * sounds of a fight fit into the mixer together.
 */
#include <gtest/gtest.h>

#include "content/SoundRecipes.h"
#include "engine/audio/AudioSystem.h"

namespace {

using GameTemplate::Scripts::Utility::SoundCue;

TEST(SoundRecipesTest, EveryCueSoundsBrieflyAndTheLimitedVoicesLeaveRoomInTheMixer) {
    const auto bank = Content::GameSoundBank();
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank, Content::GameSoundBank()) << "made once";
    for (const auto& effect : bank->effects) {
        ASSERT_TRUE(effect.clip);
        SCOPED_TRACE(effect.clip->name());
        EXPECT_GT(effect.clip->length(), 0.02);
        EXPECT_LT(effect.clip->length(), 2.0);
        EXPECT_GE(effect.maxVoices, 1);
        EXPECT_LE(effect.maxVoices, 3);
        EXPECT_GT(effect.volume, 0.0f);
        EXPECT_LE(effect.volume, 0.7f) << "loud enough to hear, quiet enough to mix";
    }
    // The cues of a busy fight (shots, hits, deaths, pickups) with the music
    // never take every mixer channel.
    int fight = 1;
    for (const SoundCue cue :
         {SoundCue::Shot, SoundCue::EnemyShot, SoundCue::Hit, SoundCue::EnemyDeath, SoundCue::Pickup}) {
        // The sum began at 1 for the music. With at most 3 voices for each of the five cues, it
        // can reach 1 + 15 = 16.
        fight += (*bank)[cue].maxVoices;
    }
    // Strictly less, so at least one channel stays free for a cue that is not in this list.
    EXPECT_LT(fight, Engine::Audio::AudioSystem::kChannels);
    const auto music = Content::GameMusic();
    ASSERT_TRUE(music);
    EXPECT_NEAR(music->length(), 8.0, 1e-3) << "whole bars, so the loop keeps the beat";
}

}  // namespace
