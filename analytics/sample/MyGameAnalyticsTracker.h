#pragma once
// MyGameAnalyticsTracker: an example of an application's own tracker. It
// reports level starts and ends to a switchable endpoint, adds a key to the
// session events and can block session pauses with its interruption token.
// Not used by the game.

#include <string>
#include <string_view>

#include "analytics/AScriptableTracker.h"
#include "analytics/sample/MyGameUserData.h"

namespace QModules::Analytics {

class MyGameAnalyticsTracker final : public AScriptableTracker<MyGameUserData> {
public:
    static constexpr std::string_view kStoreKey = "MyGame_User_Data";

    [[nodiscard]] std::string_view storeKey() const override { return kStoreKey; }
    void Initialize() override;
    void PopulateExtraEventData(std::string_view eventName, AnalyticsDictionary& eventData) override;
    void OnApplicationPause(bool paused) override;

    [[nodiscard]] ETrackingEndpoint endPoint() const { return m_endPoint; }
    // AMPLITUDE <-> FIREBASE; returns the new endpoint's name.
    std::string SwitchEndPoint();
    // Counts a game and reports "game_level_started" with a level of 1 to 9.
    void TrackLevelStart();
    // Reports "game_level_completed" for the level last started.
    void TrackLevelEnd();
    // Flips the interruption token.
    void SwitchBlockEvents();

private:
    ETrackingEndpoint m_endPoint = ETrackingEndpoint::AMPLITUDE;
    int m_level = 0;
};

}  // namespace QModules::Analytics
