#include "analytics/AnalyticsUserData.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsPlatform.h"
#include "analytics/UserData_AnalyticsModule.h"
#include "analytics/detail/StoredJson.h"

namespace QModules::Analytics {

namespace {

// Returns the condition unchanged, so that IsValid can chain checks with || and stop at the first
// one that fails, after logging a single message.
bool Fails(bool failed, std::string_view message) {
    if (failed) AnalyticsDebug::LogError(message);
    return failed;
}

}  // namespace

void AnalyticsUserData::InitializeUserData() {
    // One reading of the clock serves all the cohort fields, so they cannot disagree when midnight
    // passes during the call.
    const UtcTime now = AnalyticsPlatform::timeProvider().time();
    const IDeviceInfo& device = AnalyticsPlatform::device();
    lastSessionDateTime = ToDateValue(now);
    // The same stored value as lastSessionDateTime, which makes the first session on the install
    // day count as a session of a known day and not as a new active day.
    cohortDateTime = lastSessionDateTime;
    appName = device.productName();
    cohortDay = FormatDay(now);
    cohortDayNumber = DayOfYear(now);
    cohortYearNumber = static_cast<int>(CalendarDay(now).year());
    cohortWeekday = GetWeekdayNumber(now);
    cohortWeekNumber = GetWeekNumber(now);
    startVersion = device.version();
    // Equal to startVersion only at install; startVersion is the one that keeps the version the
    // install began with.
    appVersion = startVersion;
    deviceId = device.deviceUniqueIdentifier();
    deviceType = GetDeviceType(device.screen());
    activeDaysAfterInstall = 0;
    timeSpentInGame = 0;
    isNewUser = true;
    // Set to an empty text, not to none: Populate would report the two differently.
    installParamChanged = "";
}

// The || chain evaluates from left to right, so the order of the checks decides which message is
// logged when several fields are bad. A blank idfa_gaid passes, as it is not among the checks.
// Zero is accepted for sessionCount and timeSpentInGame, which a new install starts with, but not
// for the cohort day and year numbers.
bool AnalyticsUserData::IsValid() const {
    using detail::IsBlank;
    return !(
        Fails(IsBlank(appName), "appName is invalid") || Fails(IsBlank(deviceId), "deviceId is invalid") ||
        Fails(IsBlank(cohortDay), "cohortDay is invalid") || Fails(IsBlank(startVersion), "startVersion is invalid") ||
        Fails(cohortDayNumber <= 0, "cohortDayNumber is invalid") ||
        Fails(cohortYearNumber <= 0, "cohortYearNumber is invalid") ||
        Fails(IsBlank(appVersion), "appVersion is invalid") || Fails(IsBlank(deviceType), "deviceType is invalid") ||
        Fails(sessionCount < 0, fmt::format("session is invalid :: {}", sessionCount)) ||
        Fails(timeSpentInGame < 0, fmt::format("timeSpentInGame is invalid :: {}", timeSpentInGame)));
}

void AnalyticsUserData::Populate(AnalyticsDictionary& dictionary) const {
    namespace Keys = UserData_AnalyticsModule;
    dictionary.Add(Keys::APP, appName);
    dictionary.Add(Keys::UUID, deviceId);
    dictionary.Add(Keys::IDFA_GAID, idfa_gaid);
    dictionary.Add(Keys::COHORT_DAY, cohortDay);
    dictionary.Add(Keys::COHORT_DAY_NUMBER, cohortDayNumber);
    dictionary.Add(Keys::COHORT_YEAR_NUMBER, cohortYearNumber);
    dictionary.Add(Keys::COHORT_WEEKDAY, cohortWeekday);
    dictionary.Add(Keys::COHORT_WEEK_NUMBER, cohortWeekNumber);
    dictionary.Add(Keys::START_VERSION, startVersion);
    dictionary.Add(Keys::DEVICE_TYPE, deviceType);
    dictionary.Add(Keys::APP_VERSION, appVersion);
    dictionary.Add(Keys::SESSION, sessionCount);
    dictionary.Add(Keys::DAYS_AFTER_INSTALL, daysAfterInstall);
    dictionary.Add(Keys::ACTIVE_DAYS_AFTER_INSTALL, activeDaysAfterInstall);
    dictionary.Add(Keys::TIME_SPENT_IN_GAME, timeSpentInGame);
    // An optional: none goes into the dictionary as a none value, while an empty text stays a
    // text.
    dictionary.Add(Keys::INSTALL_PARAMETERS_UPDATED, installParamChanged);
    dictionary.Add(Keys::ANALYTICS_MODULE_VERSION, Keys::kAnalyticsModuleVersion);
}

std::string AnalyticsUserData::ToString() const {
    return fmt::format(
        "appName: {}\ndeviceId: {}\ncohortDay: {}\nstartVersion: {}\nappVersion: {}\nsessionCount: {}\n{}", appName,
        deviceId, cohortDay, startVersion, appVersion, sessionCount, detail::DumpJson(ToJson()));
}

int AnalyticsUserData::GetWeekdayNumber(UtcTime dateTime) {
    // The floor to whole days rounds towards the past, so a moment before 1970 also lands on its
    // own day. iso_encoding gives 7 for Sunday, where c_encoding would give 0.
    return static_cast<int>(std::chrono::weekday{std::chrono::floor<std::chrono::days>(dateTime)}.iso_encoding());
}

// Shifts the day of the year by the days of week 1 that belong to the old year, then counts in
// sevens. In 2023, 1 January is a Sunday, so the shift is 6: 1 January gives (0 + 6) / 7 + 1 = 1,
// and Monday 2 January gives (1 + 6) / 7 + 1 = 2. The result can reach 54, on 31 December of a
// leap year that starts on a Sunday. This is not the ISO week number, which can assign the first
// days of January to the previous year.
int AnalyticsUserData::GetWeekNumber(UtcTime dateTime) {
    using namespace std::chrono;
    const year_month_day date = CalendarDay(dateTime);
    // Days of the first week that lie before 1 January.
    const int daysBeforeFirstOfJanuary =
        static_cast<int>(weekday{sys_days{date.year() / January / 1}}.iso_encoding()) - 1;
    return (DayOfYear(dateTime) - 1 + daysBeforeFirstOfJanuary) / 7 + 1;
}

std::string AnalyticsUserData::GetDeviceType(const ScreenMetrics& screen) {
    // Also keeps the divisions below from dividing by zero.
    if (screen.dpi <= 0.0f) return "phone";
    const double width = screen.width / static_cast<double>(screen.dpi);
    const double height = screen.height / static_cast<double>(screen.dpi);
    // Pixels divided by dpi give inches: 1080 x 2340 at 420 dpi is about 2.57 x 5.57, a diagonal
    // of about 6.1, so "phone". A diagonal of exactly 7 is still a phone.
    return std::sqrt(width * width + height * height) > kTabletDiagonalInches ? "tab" : "phone";
}

std::string AnalyticsUserData::GetDeviceType() { return GetDeviceType(AnalyticsPlatform::device().screen()); }

// These member names are the stored format and must match those in ReadFields; a name changed on
// one side only cuts the field off from its stored value.
void AnalyticsUserData::WriteFields(Engine::Json& json) const {
    json["appName"] = appName;
    json["deviceId"] = deviceId;
    json["deviceType"] = deviceType;
    json["idfa_gaid"] = idfa_gaid;
    json["cohortDateTime"] = cohortDateTime;
    json["cohortDay"] = cohortDay;
    json["cohortDayNumber"] = cohortDayNumber;
    json["cohortYearNumber"] = cohortYearNumber;
    json["cohortWeekday"] = cohortWeekday;
    json["cohortWeekNumber"] = cohortWeekNumber;
    json["startVersion"] = startVersion;
    json["appVersion"] = appVersion;
    json["sessionCount"] = sessionCount;
    json["sessionDuringDayCount"] = sessionDuringDayCount;
    json["daysAfterInstall"] = daysAfterInstall;
    json["activeDaysAfterInstall"] = activeDaysAfterInstall;
    json["timeSpentInGame"] = timeSpentInGame;
    // None and an empty text are written alike, so a none comes back from the store as an empty
    // text.
    json["installParamChanged"] = installParamChanged.value_or("");
    json["isNewUser"] = isNewUser;
    json["lastSessionDateTime"] = lastSessionDateTime;
    json["pauseSessionDateTime"] = pauseSessionDateTime;
    json["hasOpenSession"] = hasOpenSession;
    json["lastSeen"] = lastSeen;
    json["hasPausedTime"] = hasPausedTime;
}

void AnalyticsUserData::ReadFields(Engine::JsonReader& reader) {
    reader.Read("appName", appName);
    detail::ReadIdentifier(reader, "deviceId", deviceId);
    reader.Read("deviceType", deviceType);
    detail::ReadIdentifier(reader, "idfa_gaid", idfa_gaid);
    reader.Read("cohortDateTime", cohortDateTime);
    reader.Read("cohortDay", cohortDay);
    reader.Read("cohortDayNumber", cohortDayNumber);
    reader.Read("cohortYearNumber", cohortYearNumber);
    reader.Read("cohortWeekday", cohortWeekday);
    reader.Read("cohortWeekNumber", cohortWeekNumber);
    reader.Read("startVersion", startVersion);
    reader.Read("appVersion", appVersion);
    reader.Read("sessionCount", sessionCount);
    reader.Read("sessionDuringDayCount", sessionDuringDayCount);
    reader.Read("daysAfterInstall", daysAfterInstall);
    reader.Read("activeDaysAfterInstall", activeDaysAfterInstall);
    reader.Read("timeSpentInGame", timeSpentInGame);
    std::string changed;
    if (reader.Read("installParamChanged", changed)) installParamChanged = std::move(changed);
    reader.Read("isNewUser", isNewUser);
    reader.Read("lastSessionDateTime", lastSessionDateTime);
    reader.Read("pauseSessionDateTime", pauseSessionDateTime);
    reader.Read("hasOpenSession", hasOpenSession);
    reader.Read("lastSeen", lastSeen);
    reader.Read("hasPausedTime", hasPausedTime);
}

}  // namespace QModules::Analytics
