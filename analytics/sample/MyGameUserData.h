#pragma once
// MyGameUserData: the record of the example application tracker: how many
// games were played, the player's alias and the deep link the game was
// opened with.

#include <string>
#include <string_view>

#include "analytics/AUserData.h"

namespace QModules::Analytics {

class MyGameUserData final : public AUserData {
public:
    static constexpr std::string_view kSamplePlayerName = "Awesome Player";

    int gamesPlayed = 0;
    std::string playerName;
    std::string deeplink;  // "" when the game was not opened by a link

    void InitializeUserData() override;
    // A player name and no negative game count.
    [[nodiscard]] bool IsValid() const override;
    // "gamesPlayed", "playerAlias", "deepLink".
    void Populate(AnalyticsDictionary& dictionary) const override;

protected:
    void WriteFields(Engine::Json& json) const override;
    void ReadFields(Engine::JsonReader& reader) override;
};

}  // namespace QModules::Analytics
