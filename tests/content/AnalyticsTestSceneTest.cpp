#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/AnalyticsModule.h"
#include "analytics/sample/AnalyticsTest.h"
#include "content/AnalyticsTestScene.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/storage/Resources.h"
#include "buttons/QButtonUI.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace ContentTests {
namespace {

using Engine::Json;
using Engine::LogLevel;
using QModules::Analytics::AnalyticsModule;
using QModules::Analytics::ETrackingEndpoint;
using Screen = QModules::Analytics::AnalyticsTest;

// Advertising identifier whose answer a test can hold back, which makes the time between the click
// on Start and the end of the initialization observable.
class HeldAdvertisingIdentifier final : public QModules::Analytics::IAdvertisingIdentifier {
public:
    bool answersAtOnce = true;
    // GetAsync hands out this task while answersAtOnce is false, so a start stays pending until
    // the test calls SetResult.
    Engine::TaskCompletionSource<std::string> answer;

    [[nodiscard]] bool isTrackingAllowed() const override { return true; }
    [[nodiscard]] Engine::Task<std::string> GetAsync() override {
        return answersAtOnce ? Engine::FromResult(std::string("ad-id")) : answer.task();
    }
};

// The scene on a 1080 x 2340 screen, operated by pointer clicks, with the
// module's settings in a temporary content folder beside the shipped
// interface styles: Amplitude on (it only logs without a delivery URL), the
// other services off.
class AnalyticsTestSceneTest : public QModulesTests::Analytics::AnalyticsTest {
protected:
    AnalyticsTestSceneTest() {
        const std::filesystem::path shipped = Engine::Resources::Root();
        Engine::Resources::SetRoot(m_dir.Path() / "content");
        std::filesystem::create_directories(Engine::Resources::Root() / "Styles");
        std::filesystem::copy(shipped / "Styles", Engine::Resources::Root() / "Styles",
                              std::filesystem::copy_options::recursive);
        WriteSettings({"AnalyticsModuleTracker"});
        // Button clicks stay silent.
        runtime.System<Engine::Audio::AudioSystem>().Disable();
        AnalyticsModule::Setup({.advertisingIdentifier = &identifier});
        Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1080, 2340, 420.0f, std::nullopt});
        runtime.scenes().RegisterScene(std::string(Content::kAnalyticsTestSceneName),
                                       Content::BuildAnalyticsTestScene);
        runtime.scenes().LoadScene(Content::kAnalyticsTestSceneName);
        runtime.Frame();
    }
    ~AnalyticsTestSceneTest() override {
        Engine::Render::Screen::Simulate(std::nullopt);
        AnalyticsModule::Setup({});
        Engine::Resources::SetRoot({});
    }

    void WriteSettings(const Json& trackers) {
        const Json settings = {{"enableAmplitudeAndroid", true},
                               {"enableFacebookAndroid", false},
                               {"enableAdjustAndroid", false},
                               {"trackers", trackers}};
        const std::filesystem::path file = Engine::Resources::FileOf("Analytics/Settings");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the next click. Opening it truncates the file, so each call replaces the
        // earlier settings.
        std::ofstream(file) << settings.dump();
    }

    // Takes the first button whose object has this name, and throws when there is none, so that a
    // renamed button fails the test with its name.
    [[nodiscard]] QModules::Buttons::QButtonUI& Button(const std::string& name) {
        for (QModules::Buttons::QButtonUI* button : runtime.scenes().FindObjectsOfType<QModules::Buttons::QButtonUI>()) {
            if (button->gameObject().name() == name) return *button;
        }
        throw std::runtime_error("no button " + name);
    }

    // A press and release at the button's centre, then a frame.
    void Click(const std::string& name) {
        // Corners 0 and 2 lie diagonally opposite each other, so the mean of the two is the centre
        // of the button.
        const auto corners = Engine::UI::RectTransform::Of(Button(name).gameObject()).GetWorldCorners();
        const Engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        // The pointer position counts y from the other edge of the screen than the corners do: a
        // centre at y = 340 is sent as 2340 - 340 = 2000.
        const Engine::Vector2 atScreen{centre.x, 2340.0f - centre.y};
        Engine::UI::EventSystem& events = *Engine::UI::EventSystem::current();
        events.ProcessPointerEvent({0, Engine::Input::PointerPhase::Down, atScreen});
        events.ProcessPointerEvent({0, Engine::Input::PointerPhase::Up, atScreen});
        runtime.Frame();
    }

    [[nodiscard]] bool Usable(const std::string& name) { return Button(name).isInteractable(); }
    [[nodiscard]] std::string LabelOf(const std::string& name) {
        return Button(name).gameObject().GetComponentInChildren<Engine::UI::Text>()->text();
    }
    [[nodiscard]] Screen& screen() { return *runtime.scenes().FindObjectOfType<Screen>(); }

    // "<endpoint> <event>" of the level reports handed to a service, in order.
    [[nodiscard]] std::vector<std::string> LevelReports() const {
        std::vector<std::string> sent;
        const std::string prefix = QModulesTests::Analytics::WithHeader("InternalTrackEvent [");
        for (const std::string& line : log.Messages(LogLevel::Info)) {
            // Both conditions are needed: the prefix picks the lines that hand an event to a
            // service, and the name part drops events other than the level ones.
            if (!line.starts_with(prefix) || line.find("game_level_") == std::string::npos) continue;
            // Keeps the first line of the message after the prefix, such as "AMPLITUDE]:
            // game_level_started", which the replacement turns into "AMPLITUDE
            // game_level_started". Without a line break the count is far too large, and substr
            // stops at the end of the text.
            std::string entry = line.substr(prefix.size(), line.find('\n') - prefix.size());
            entry.replace(entry.find("]: "), 3, " ");
            sent.push_back(entry);
        }
        return sent;
    }

    HeldAdvertisingIdentifier identifier;
    Engine::Runtime runtime;  // after what the module uses: it ends first
};

TEST_F(AnalyticsTestSceneTest, StartIsUsableOnlyBeforeInitializationAndTheReportsOnlyAfter) {
    EXPECT_TRUE(Usable("Start"));
    EXPECT_FALSE(Usable("LevelStart"));
    EXPECT_FALSE(Usable("LevelEnd"));
    Click("LevelStart");
    EXPECT_TRUE(LevelReports().empty()) << "a faded report button takes no click";

    identifier.answersAtOnce = false;
    // The held answer stops the start halfway, so the checks below see a state in which neither
    // Start nor the report buttons can be used.
    Click("Start");
    EXPECT_FALSE(AnalyticsModule::isInitialized()) << "the start waits for the advertising identifier";
    EXPECT_FALSE(Usable("Start")) << "a start that runs is not started again";
    EXPECT_FALSE(Usable("LevelStart"));

    identifier.answer.SetResult("ad-id");
    // The frames give the waiting start time to go on after the answer has arrived.
    runtime.RunFrames(3);
    ASSERT_TRUE(AnalyticsModule::isInitialized());
    EXPECT_EQ(LevelReports(), (std::vector<std::string>{"AMPLITUDE game_level_started",
                                                         "AMPLITUDE game_level_completed"}))
        << "the start reports one level start and end";
    EXPECT_FALSE(Usable("Start"));
    EXPECT_TRUE(Usable("LevelStart"));
    EXPECT_TRUE(Usable("LevelEnd"));

    // Start is no longer usable, so this click must add nothing: the list below grows by the two
    // report clicks alone, in the order they were made.
    Click("Start");
    Click("LevelEnd");
    Click("LevelStart");
    EXPECT_EQ(LevelReports(),
              (std::vector<std::string>{"AMPLITUDE game_level_started", "AMPLITUDE game_level_completed",
                                        "AMPLITUDE game_level_completed", "AMPLITUDE game_level_started"}));
    // By now two level starts and two level ends have been reported, one pair by the start itself
    // and one by the clicks.
    EXPECT_EQ(screen().tracker().userData().gamesPlayed, 2);
}

TEST_F(AnalyticsTestSceneTest, AFailedStartLeavesStartUsableAndReportsNothing) {
    WriteSettings(Json::array());  // no session tracker: the start fails
    Click("Start");
    EXPECT_FALSE(AnalyticsModule::isInitialized());
    EXPECT_TRUE(Usable("Start"));
    EXPECT_FALSE(Usable("LevelStart"));
    // This error would show that the screen went on to send its level events although the module
    // had not started.
    EXPECT_FALSE(log.Contains(LogLevel::Error,
                              "Initialize the Analytics Module before tracking any event. Caused by: "
                              "MyGameAnalyticsTracker"));

    WriteSettings({"AnalyticsModuleTracker"});
    Click("Start");
    EXPECT_TRUE(AnalyticsModule::isInitialized()) << "a second try starts the module";
    EXPECT_EQ(LevelReports().size(), 2u);
}

TEST_F(AnalyticsTestSceneTest, ShowAllUserDataWritesOneLinePerEntry) {
    Click("UserData");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Analytics Module needs to be initialized!"));
    Click("Start");
    // Drops the lines written by the start, so that the log can be compared as a whole with the
    // expected list.
    log.Clear();
    Click("UserData");

    std::vector<std::string> expected;
    // Built from the module's own data in its own order, so this comparison covers the format and
    // the order; the checks below pin single entries.
    for (const auto& [key, value] : AnalyticsModule::GetAllUserData()) expected.push_back(key + ": " + value.ToText());
    EXPECT_EQ(log.Messages(LogLevel::Info), expected);
    // An ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_GE(expected.size(), 3u);
    EXPECT_EQ(expected.front(), "app: QGame");
    EXPECT_NE(std::ranges::find(expected, "session: 1"), expected.end());
    EXPECT_NE(std::ranges::find(expected, "analytics_module_version: 2.7.7"), expected.end());
    EXPECT_EQ(expected.back(), "deepLink: ") << "the screen's tracker comes after the module's own";
}

TEST_F(AnalyticsTestSceneTest, TheEndPointButtonSwitchesWhereTheLevelsGoAndShowsIt) {
    EXPECT_EQ(LabelOf("EndPoint"), "Endpoint: AMPLITUDE");
    Click("EndPoint");
    EXPECT_EQ(screen().tracker().endPoint(), ETrackingEndpoint::FIREBASE);
    EXPECT_EQ(LabelOf("EndPoint"), "Endpoint: FIREBASE");
    Click("Start");
    Click("EndPoint");
    Click("LevelStart");
    // The end point counts at the time of sending. The first click moved it to FIREBASE, where the
    // start's two reports went; the second moved it back to AMPLITUDE before the last report.
    EXPECT_EQ(LevelReports(), (std::vector<std::string>{"FIREBASE game_level_started",
                                                         "FIREBASE game_level_completed",
                                                         "AMPLITUDE game_level_started"}));
    EXPECT_EQ(LabelOf("EndPoint"), "Endpoint: AMPLITUDE");
}

TEST_F(AnalyticsTestSceneTest, BlockingFlipsTheTrackersTokenAndTheLabelAndKeepsAPauseFromPausingTheSession) {
    Click("Start");
    EXPECT_EQ(LabelOf("Block"), "Block events");
    Click("Block");
    // The pause has to arrive while the token is active, or the log line would not call it a
    // controlled interruption.
    runtime.NotifyApplicationPause(true);
    EXPECT_TRUE(Logged(LogLevel::Info, "OnApplicationPause(True): isControlledInterruption = True"))
        << "the screen's tracker is one of the module's";
    runtime.NotifyApplicationPause(false);
    // The resume does not lift the block; the second click on the button does.
    EXPECT_TRUE(screen().tracker().interruptionToken().isActive());
    EXPECT_TRUE(Logged(LogLevel::Info, "Blocking events!"));
    EXPECT_EQ(LabelOf("Block"), "Unblock events");
    Click("Block");
    EXPECT_FALSE(screen().tracker().interruptionToken().isActive());
    EXPECT_TRUE(Logged(LogLevel::Info, "Unblocking events!"));
    EXPECT_EQ(LabelOf("Block"), "Block events");
}

TEST_F(AnalyticsTestSceneTest, QuitAsksTheApplicationToEnd) {
    EXPECT_FALSE(runtime.quitRequested());
    // Quitting is a request that the runtime records, so the test goes on and can read it.
    Click("Quit");
    EXPECT_TRUE(runtime.quitRequested());
}

}  // namespace
}  // namespace ContentTests
