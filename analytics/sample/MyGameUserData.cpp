/*
 * Fills, checks, reports and stores the sample player record. Reported and stored keys differ:
 * playerName is reported as "playerAlias" and deeplink as "deepLink".
 */
#include "analytics/sample/MyGameUserData.h"

namespace QModules::Analytics {

void MyGameUserData::InitializeUserData() {
    // These defaults pass IsValid: the count is not negative and the name is not empty.
    gamesPlayed = 0;
    playerName = kSamplePlayerName;
    deeplink.clear();
}

bool MyGameUserData::IsValid() const { return !playerName.empty() && gamesPlayed >= 0; }

void MyGameUserData::Populate(AnalyticsDictionary& dictionary) const {
    dictionary.Add("gamesPlayed", gamesPlayed);
    dictionary.Add("playerAlias", playerName);
    dictionary.Add("deepLink", deeplink);
}

void MyGameUserData::WriteFields(Engine::Json& json) const {
    // ReadFields looks for these same keys; renaming one on one side only would lose the saved
    // value.
    json["gamesPlayed"] = gamesPlayed;
    json["playerName"] = playerName;
    json["deeplink"] = deeplink;
}

void MyGameUserData::ReadFields(Engine::JsonReader& reader) {
    reader.Read("gamesPlayed", gamesPlayed);
    reader.Read("playerName", playerName);
    reader.Read("deeplink", deeplink);
}

}  // namespace QModules::Analytics
