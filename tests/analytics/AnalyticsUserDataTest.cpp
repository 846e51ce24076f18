/*
 * Checks how the analytics user record is built, stored, validated and exported, along with the
 * plain functions around it for dates, weeks, screen size and device id. Those functions are
 * tested without a fixture; the record takes the time and the device from the platform that
 * AnalyticsTest sets up, so its tests run inside that. There a record is created from clock and
 * device, written to the settings store as one JSON text, and copied by Populate under the names
 * used for reporting.
 */
#include "analytics/AnalyticsUserData.h"

#include "analytics/DesktopDeviceInfo.h"
#include "analytics/UserDataLoader.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace QModulesTests::Analytics {
namespace {

using Engine::LogLevel;

class AnalyticsUserDataTest : public AnalyticsTest {};

TEST(UtcTimeTest, DateValuesAreUtcTicksSinceYearOne) {
    const UtcTime moment = MakeUtcTime(2023, 1, 1, 10);
    // A tick is 100 ns. Setting bit 62 adds 4611686018427387904 to the 638081640000000000 ticks,
    // which gives this value.
    EXPECT_EQ(ToDateValue(moment), 5249767658427387904) << "bit 62 | 638081640000000000 ticks";
    EXPECT_EQ(FromDateValue(ToDateValue(moment)), moment);
    EXPECT_EQ(FromDateValue(638081640000000000), moment) << "a value without the kind flag";
    // Zero, which a new record stores for times not yet set, decodes to the first day of year 1
    // instead of failing.
    EXPECT_EQ(FormatDay(FromDateValue(0)), "0001-01-01");
    EXPECT_EQ(FormatDay(MakeUtcTime(987, 3, 4, 23, 59, 59)), "0987-03-04");
}

TEST(AnalyticsUserDataCalendarTest, CohortDayWeekdayAndWeek) {
    struct Case {
        UtcTime day;
        int dayOfYear, weekday, week;
    };
    // Weeks start on Monday and the one holding 1 January is week 1, however short, unlike ISO
    // weeks. In 2023 that week is a single Sunday, so day 2 opens week 2, and day 365 falls 51
    // full weeks later, in week 53.
    const Case cases[] = {
        {MakeUtcTime(2023, 1, 1), 1, 7, 1},  // a Sunday: week 1 holds 1 January
        {MakeUtcTime(2023, 1, 2), 2, 1, 2},  // Monday starts week 2
        {MakeUtcTime(2023, 12, 31, 23), 365, 7, 53}, {MakeUtcTime(2024, 1, 1), 1, 1, 1},  // a Monday
        {MakeUtcTime(2024, 12, 31), 366, 2, 53},                                          // leap year
        {MakeUtcTime(2022, 1, 3), 3, 1, 2},                                               // 2022 started on a Saturday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatDay(c.day));
        EXPECT_EQ(DayOfYear(c.day), c.dayOfYear);
        EXPECT_EQ(AnalyticsUserData::GetWeekdayNumber(c.day), c.weekday);
        EXPECT_EQ(AnalyticsUserData::GetWeekNumber(c.day), c.week);
    }
}

TEST(AnalyticsUserDataDeviceTest, ScreensOfMoreThanSevenInchesAreTablets) {
    EXPECT_EQ(AnalyticsUserData::GetDeviceType({1080, 1920, 440.0f}), "phone");  // about 5.0 inches
    EXPECT_EQ(AnalyticsUserData::GetDeviceType({1600, 2560, 240.0f}), "tab");    // about 12.6 inches
    EXPECT_EQ(AnalyticsUserData::GetDeviceType(DesktopDeviceInfo::kHeadlessScreen), "phone");
    // Dividing the diagonal of about 3019 pixels by zero would make the screen endlessly large and
    // thus a tablet, so a density of zero needs its own answer.
    EXPECT_EQ(AnalyticsUserData::GetDeviceType({1600, 2560, 0.0f}), "phone") << "unknown density";
}

TEST(DesktopDeviceInfoTest, TheDeviceIdIsStableAndDoesNotRevealTheMachineId) {
    const std::string machineId = "4c4c4544004a4b1080305ac04f4e3532";
    const std::string id = DesktopDeviceInfo::DeriveDeviceId(machineId);
    EXPECT_EQ(id, DesktopDeviceInfo::DeriveDeviceId(machineId));
    EXPECT_NE(id, DesktopDeviceInfo::DeriveDeviceId("4c4c4544004a4b1080305ac04f4e3533"));
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id.find("4c4c4544"), std::string::npos);

    const DesktopDeviceInfo device;
    EXPECT_FALSE(device.deviceUniqueIdentifier().empty());
    // Two separate objects must agree, so the id cannot be drawn at random for each object.
    EXPECT_EQ(device.deviceUniqueIdentifier(), DesktopDeviceInfo().deviceUniqueIdentifier());
    EXPECT_EQ(device.productName(), "QGame");
    EXPECT_EQ(device.screen().width, 1080);
    EXPECT_EQ(device.screen().height, 2340);
    EXPECT_EQ(device.screen().dpi, 420.0f);
}

TEST_F(AnalyticsUserDataTest, ANewInstallRecordsItsCohortAndIsStoredInOrder) {
    // Set before the load, because the device type is worked out when the record is created and
    // then stored. The fixture's default screen, about 6.1 inches, would give a phone.
    device.metrics = {1600, 2560, 240.0f};
    const auto data = UserDataLoader::Load<AnalyticsUserData>("AnalyticsModule_User_Data");
    // The whole text is compared, so a field that is added, renamed or moved fails here. Loading
    // alone stores the record, before a session starts: both session counts are 0, and the last
    // session time equals the install time.
    EXPECT_EQ(
        store().GetString("AnalyticsModule_User_Data"),
        R"({"storeKey":"AnalyticsModule_User_Data","appName":"QGame","deviceId":"device-1","deviceType":"tab",)"
        R"("idfa_gaid":"","cohortDateTime":5249767658427387904,"cohortDay":"2023-01-01","cohortDayNumber":1,)"
        R"("cohortYearNumber":2023,"cohortWeekday":7,"cohortWeekNumber":1,"startVersion":"1.0.0","appVersion":"1.0.0",)"
        R"("sessionCount":0,"sessionDuringDayCount":0,"daysAfterInstall":0,"activeDaysAfterInstall":0,"timeSpentInGame":0,)"
        R"("installParamChanged":"","isNewUser":true,"lastSessionDateTime":5249767658427387904,"pauseSessionDateTime":0,)"
        R"("hasOpenSession":false,"lastSeen":0,"hasPausedTime":false})");
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());

    AnalyticsDictionary userData;
    data->idfa_gaid = "00000000-0000-0000-0000-000000000000";
    data->Populate(userData);
    // Populate uses its own key names, such as session for sessionCount, and leaves out the
    // session bookkeeping: lastSeen and the pause and open-session fields are not reported.
    EXPECT_EQ(userData, (AnalyticsDictionary{{"app", "QGame"},
                                             {"uuid", "device-1"},
                                             {"idfa_gaid", "00000000-0000-0000-0000-000000000000"},
                                             {"cohort_day", "2023-01-01"},
                                             {"cohort_day_number", 1},
                                             {"cohort_year_number", 2023},
                                             {"cohort_weekday", 7},
                                             {"cohort_week_number", 1},
                                             {"start_version", "1.0.0"},
                                             {"device_type", "tab"},
                                             {"app_version", "1.0.0"},
                                             {"session", 0},
                                             {"days_after_install", 0},
                                             {"active_days_after_install", 0},
                                             {"time_spent_in_game", 0},
                                             {"install_parameters_updated", ""},
                                             {"analytics_module_version", "2.7.7"}}));
    // Populate adds keys and does not overwrite them, so the caller must pass a dictionary that
    // has none of them yet.
    EXPECT_THROW(data->Populate(userData), std::invalid_argument) << "keys already there";
}

TEST_F(AnalyticsUserDataTest, ValidityChecksReportTheFirstFailure) {
    struct Case {
        void (*breakIt)(AnalyticsUserData&);
        std::string_view error;
    };
    // Text of nothing but blanks counts as missing. A day number of 0 fails because days are
    // counted from 1, while a session count of 0 is right for a new record and a negative one
    // fails.
    const Case cases[] = {
        {[](AnalyticsUserData& d) { d.appName = " "; }, "appName is invalid"},
        {[](AnalyticsUserData& d) { d.deviceId = ""; }, "deviceId is invalid"},
        {[](AnalyticsUserData& d) { d.cohortDay = "\t"; }, "cohortDay is invalid"},
        {[](AnalyticsUserData& d) { d.startVersion = ""; }, "startVersion is invalid"},
        {[](AnalyticsUserData& d) { d.cohortDayNumber = 0; }, "cohortDayNumber is invalid"},
        {[](AnalyticsUserData& d) { d.cohortYearNumber = -3; }, "cohortYearNumber is invalid"},
        {[](AnalyticsUserData& d) { d.appVersion = ""; }, "appVersion is invalid"},
        {[](AnalyticsUserData& d) { d.deviceType = ""; }, "deviceType is invalid"},
        {[](AnalyticsUserData& d) { d.sessionCount = -1; }, "session is invalid :: -1"},
        {[](AnalyticsUserData& d) { d.timeSpentInGame = -5; }, "timeSpentInGame is invalid :: -5"},
        {[](AnalyticsUserData& d) {
             // Two fields are broken at once, and the single message expected shows that the check
             // stops at the first.
             d.appName = "";
             d.sessionCount = -1;
         },
         "appName is invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        AnalyticsUserData data;
        data.InitializeUserData();
        ASSERT_TRUE(data.IsValid());
        log.Clear();
        c.breakIt(data);
        EXPECT_FALSE(data.IsValid());
        EXPECT_EQ(log.Messages(LogLevel::Error), std::vector<std::string>{WithHeader(c.error)});
    }
}

}  // namespace
}  // namespace QModulesTests::Analytics
