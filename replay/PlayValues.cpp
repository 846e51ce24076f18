#include "replay/PlayValues.h"

#include <array>
#include <string_view>

#include "app/settings/PlayerSettings.h"
#include "app/ui/GamePlayScreenController.h"
#include "consent/AAdvertisingIdentifier.h"
#include "consent/LegalTerms.h"
#include "consent/PersonalizedAds.h"
#include "consent/SimulatedIosDevice.h"
#include "game/core/PlayerRecords.h"
#include "game/core/SessionSettings.h"

namespace Replay {
namespace {

using GameTemplate::Gameplay::PlayerRecords;

constexpr std::array<std::string_view, 10> kIntKeys = {
    GameTemplate::Gameplay::SessionSettings::kVictoryKey,
    PlayerRecords::kMostKillsKey,
    PlayerRecords::kHighestLevelKey,
    PlayerRecords::kRoundsPlayedKey,
    PlayerRecords::kTotalKillsKey,
    GameTemplate::Settings::PlayerSettings::kShowDebugKey,
    GameTemplate::UI::GamePlayScreenController::kRotateHintKey,
    QModules::UserConsent::LegalTerms::kStoreKey,
    QModules::UserConsent::PersonalizedAds::kStoreKey,
    QModules::UserConsent::SimulatedIosDevice::kAnswerKey,
};
constexpr std::array<std::string_view, 1> kFloatKeys = {PlayerRecords::kBestTimeKey};
constexpr std::array<std::string_view, 1> kStringKeys = {
    QModules::UserConsent::AAdvertisingIdentifier::CACHE_KEY,
};

}  // namespace

std::vector<StoredValue> TakePlayValues(const Engine::SettingsStore& store) {
    std::vector<StoredValue> values;
    for (const std::string_view key : kIntKeys) {
        if (store.HasKey(key)) values.push_back({std::string(key), store.GetInt(key)});
    }
    for (const std::string_view key : kFloatKeys) {
        if (store.HasKey(key)) values.push_back({std::string(key), store.GetFloat(key)});
    }
    for (const std::string_view key : kStringKeys) {
        if (store.HasKey(key)) values.push_back({std::string(key), store.GetString(key)});
    }
    return values;
}

void RestorePlayValues(const std::vector<StoredValue>& values, Engine::SettingsStore& store) {
    for (const StoredValue& value : values) {
        if (const auto* number = std::get_if<std::int32_t>(&value.value)) {
            store.SetInt(value.key, *number);
        } else if (const auto* real = std::get_if<float>(&value.value)) {
            store.SetFloat(value.key, *real);
        } else {
            store.SetString(value.key, std::get<std::string>(value.value));
        }
    }
}

}  // namespace Replay
