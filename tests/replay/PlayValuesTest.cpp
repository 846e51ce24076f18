#include <gtest/gtest.h>

#include "app/settings/PlayerSettings.h"
#include "consent/AAdvertisingIdentifier.h"
#include "consent/LegalTerms.h"
#include "game/core/PlayerRecords.h"
#include "game/core/SessionSettings.h"
#include "replay/PlayValues.h"

namespace {

TEST(PlayValuesTest, TheValuesThatChangePlayCarryOverWithTheirTypesAndNothingElse) {
    using GameTemplate::Gameplay::PlayerRecords;
    Engine::SettingsStore recorded;
    recorded.SetInt(GameTemplate::Gameplay::SessionSettings::kVictoryKey, 4);
    recorded.SetFloat(PlayerRecords::kBestTimeKey, 101.5f);
    recorded.SetInt(QModules::UserConsent::LegalTerms::kStoreKey, 0);
    recorded.SetString(QModules::UserConsent::AAdvertisingIdentifier::CACHE_KEY, "id-1");
    recorded.SetFloat(GameTemplate::Settings::PlayerSettings::kSoundVolumeKey, 0.25f);

    Engine::SettingsStore played;
    Replay::RestorePlayValues(Replay::TakePlayValues(recorded), played);

    EXPECT_EQ(played.GetInt(GameTemplate::Gameplay::SessionSettings::kVictoryKey), 4);
    EXPECT_EQ(played.GetFloat(PlayerRecords::kBestTimeKey), 101.5f);
    EXPECT_TRUE(played.HasKey(QModules::UserConsent::LegalTerms::kStoreKey)) << "a refusal is an answer too";
    EXPECT_EQ(played.GetInt(QModules::UserConsent::LegalTerms::kStoreKey, 1), 0);
    EXPECT_EQ(played.GetString(QModules::UserConsent::AAdvertisingIdentifier::CACHE_KEY), "id-1");
    EXPECT_FALSE(played.HasKey(GameTemplate::Settings::PlayerSettings::kSoundVolumeKey)) << "sound changes no play";
    EXPECT_FALSE(played.HasKey(PlayerRecords::kMostKillsKey)) << "a missing value stays missing";
}

}  // namespace
