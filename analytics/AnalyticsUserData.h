#pragma once
// AnalyticsUserData: the session tracker's record: the install cohort, the
// session counters and the moments the session logic needs across runs.
//
// A plain record: its fields are public, and the session tracker and its
// logic keep them consistent. Moments are stored date values (see UtcTime.h);
// 0 means never set. A new record reads the clock and the device from
// AnalyticsPlatform.

#include <cstdint>
#include <optional>
#include <string>

#include "analytics/AUserData.h"
#include "analytics/IDeviceInfo.h"
#include "analytics/UtcTime.h"

namespace QModules::Analytics {

class AnalyticsUserData final : public AUserData {
public:
    static constexpr double kTabletDiagonalInches = 7.0;

    std::string appName;
    std::string deviceId;
    std::string deviceType;  // "tab" or "phone"
    std::string idfa_gaid;   // of this run
    std::int64_t cohortDateTime = 0;
    std::string cohortDay;    // "yyyy-MM-dd"
    int cohortDayNumber = 0;  // 1-366
    int cohortYearNumber = 0;
    int cohortWeekday = 0;  // Monday 1 ... Sunday 7
    int cohortWeekNumber = 0;
    std::string startVersion;
    std::string appVersion;
    int sessionCount = 0;
    int sessionDuringDayCount = 0;
    int daysAfterInstall = 0;
    int activeDaysAfterInstall = 0;                  // not counting the install day
    int timeSpentInGame = 0;                         // whole seconds of scaled frame time
    std::optional<std::string> installParamChanged;  // "yyyy-MM-dd" or ""; none is stored as ""
    bool isNewUser = false;
    std::int64_t lastSessionDateTime = 0;
    std::int64_t pauseSessionDateTime = 0;
    bool hasOpenSession = false;
    std::int64_t lastSeen = 0;
    bool hasPausedTime = false;  // never cleared once set

    // A new install, now.
    void InitializeUserData() override;
    // Logs the first failed check as an error ("appName is invalid", ...).
    [[nodiscard]] bool IsValid() const override;
    // The UserData_AnalyticsModule keys, in their order.
    void Populate(AnalyticsDictionary& dictionary) const override;
    // A few lines of the main fields, then the JSON.
    [[nodiscard]] std::string ToString() const override;

    // Monday 1 ... Sunday 7.
    [[nodiscard]] static int GetWeekdayNumber(UtcTime dateTime);
    // The week of the year, weeks starting on Monday, week 1 being the one
    // that contains 1 January.
    [[nodiscard]] static int GetWeekNumber(UtcTime dateTime);
    // "tab" when the screen diagonal is more than 7 inches, else "phone";
    // a screen of unknown density (dpi 0) counts as a phone.
    [[nodiscard]] static std::string GetDeviceType(const ScreenMetrics& screen);
    // Of the screen AnalyticsPlatform::device() reports.
    [[nodiscard]] static std::string GetDeviceType();

protected:
    void WriteFields(Engine::Json& json) const override;
    void ReadFields(Engine::JsonReader& reader) override;
};

}  // namespace QModules::Analytics
