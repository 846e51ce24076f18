#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/ApplicationInstance.h"
#include "app/UIManager.h"
#include "app/settings/PlayerSettings.h"
#include "app/ui/PopupScreenController.h"
#include "app/ui/popups/ConsentPopup.h"
#include "app/ui/popups/Popup.h"
#include "buttons/QButtonUI.h"
#include "consent/IAdvertisingIdClient.h"
#include "consent/LegalTerms.h"
#include "consent/PersonalizedAds.h"
#include "consent/UserConsentModule.h"
#include "content/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TempDir.h"

namespace ContentTests {
namespace {

using GameTemplate::Settings::PlayerSettings;
using QModules::UserConsent::LegalTerms;
using QModules::UserConsent::PersonalizedAds;

// Gives the same id and flag on each request, so the consent flow does not depend on the device
// that runs the test.
class FixedAdvertisingIdClient final : public QModules::UserConsent::IAdvertisingIdClient {
public:
    [[nodiscard]] QModules::UserConsent::AdvertisingIdInfo GetAdvertisingIdInfo() override {
        return {"38400000-8cf0-11bd-b23e-10b96e40000d", false};
    }
};

// One start of the program on a data dir: the game's scenes from the boot
// scene on, a player at the controls (no autopilot), input injected.
class ProgramRun {
public:
    explicit ProgramRun(const std::filesystem::path& dataDir, const std::string& scene = "GamePlayScene")
        : m_store(dataDir), m_current(m_store) {
        Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1080, 2340, 420.0f, std::nullopt});
        m_runtime.System<Engine::Audio::AudioSystem>().Disable();
        // Works on the store that m_current has just made current, so a restarted run takes up its
        // saved volume and mute here.
        PlayerSettings::ApplyAudio();
        Content::RegisterScenes(m_runtime.scenes());
        Content::ConfigureAutoplay(false, false);
        EXPECT_TRUE(Content::StartInScene(m_runtime.scenes(), scene));
        Settle();
    }
    ~ProgramRun() {
        // Sent while the runtime, the store and the consent module all still exist; the members
        // are destroyed after this body.
        m_runtime.NotifyApplicationQuit();
        Engine::Render::Screen::Simulate(std::nullopt);
    }

    Engine::Runtime& runtime() { return m_runtime; }
    // Looks the application instance up on each call, so no test holds a pointer to it across a
    // scene change.
    GameTemplate::Application::UIManager& ui() {
        return *Engine::FindObjectOfType<GameTemplate::Application::ApplicationInstance>()->UIManager();
    }
    // The popup on top, by its template's name; "" when none is shown.
    std::string TopPopup() {
        GameTemplate::UI::PopupScreenController* top = ui().topPopupScreen();
        return top == nullptr ? "" : top->popup()->gameObject().name();
    }

    // Until the first navigation is over and its popups have zoomed in.
    void Settle() { m_runtime.RunFor(3.0); }
    void Wait(double seconds) { m_runtime.RunFor(seconds); }

    // Holds the key down for one frame, so the program sees a single press, and then lets the
    // popups it opened or closed finish moving.
    void PressKey(Engine::Input::Key key) {
        auto& input = m_runtime.System<Engine::Input::InputSystem>();
        input.SetKey(key, true);
        m_runtime.Frame();
        input.SetKey(key, false);
        Wait(0.5);  // the popup animations
    }

    // Taps the button named `name` on the topmost popup.
    void Tap(const std::string& name) {
        GameTemplate::UI::PopupScreenController* top = ui().topPopupScreen();
        // A failed ASSERT or FAIL leaves this function only; the calling test goes on with its
        // next check.
        ASSERT_NE(top, nullptr) << "no popup to tap " << name << " on";
        // Searches below the topmost popup alone, so a button of the same name on a popup
        // underneath is not tapped.
        for (auto* button : top->gameObject().GetComponentsInChildren<QModules::Buttons::QButtonUI>()) {
            if (button->gameObject().name() != name) continue;
            // Presses the button directly instead of sending a pointer event, so its place and
            // size on the screen play no part.
            button->button().Press(static_cast<float>(Engine::Time::realtimeSinceStartup()));
            button->button().Release();
            Wait(0.5);
            return;
        }
        FAIL() << "no button " << name << " on " << TopPopup();
    }

    // Tests compare two readings as text, equal for a round that stands still and different for
    // one that runs, so the format of the time does not matter.
    std::string Countdown() {
        for (auto* text : Engine::FindObjectsOfType<Engine::UI::Text>()) {
            if (text->gameObject().name() == "TimerLabel") return text->text();
        }
        return "";
    }

private:
    // The order matters: the consent scope refers to the client and the current-store scope to the
    // store. The runtime comes last, so it is destroyed first, while the others can still be used.
    FixedAdvertisingIdClient m_client;
    QModules::UserConsent::UserConsentModule::Scoped m_consent{m_client};
    Engine::SettingsStore m_store;
    Engine::SettingsStore::ScopedCurrent m_current;
    Engine::Runtime m_runtime;
};

class ShellFlowTest : public ::testing::Test {
protected:
    // A data dir whose consent questions were answered on an earlier start.
    void AnswerConsent() {
        // A store of its own, saved and gone before a ProgramRun opens the same folder.
        Engine::SettingsStore store(m_dir.Path());
        store.SetInt(LegalTerms::kStoreKey, 1);
        store.SetInt(PersonalizedAds::kStoreKey, 1);
        store.Save();
    }

    Testing::TempDir m_dir;
};

TEST_F(ShellFlowTest, TheFirstStartAsksConsentBeforeTheRoundAndTheNextStartDoesNot) {
    {
        // This run lives in a block, so the first start has ended before its stored answers are
        // read and the second start begins.
        ProgramRun first(m_dir.Path());
        ASSERT_EQ(first.TopPopup(), "LegalTermsPopup");
        const std::string countdown = first.Countdown();
        first.Wait(3.0);
        EXPECT_EQ(first.Countdown(), countdown) << "the round waits for the answer";

        first.Tap("AcceptButton");
        ASSERT_EQ(first.TopPopup(), "PersonalizedAdsPopup");
        first.Tap("DenyButton");
        EXPECT_EQ(first.TopPopup(), "");
        first.Wait(2.0);
        EXPECT_NE(first.Countdown(), countdown) << "the round runs once answered";
        EXPECT_TRUE(QModules::UserConsent::UserConsentModule::legalTerms().consent());
        EXPECT_FALSE(QModules::UserConsent::UserConsentModule::personalizedAds().consent());
    }
    {
        Engine::SettingsStore stored(m_dir.Path());
        // The default of -1 tells a missing answer from a refusal: accepted is stored as 1, denied
        // as 0.
        EXPECT_EQ(stored.GetInt(LegalTerms::kStoreKey, -1), 1);
        EXPECT_EQ(stored.GetInt(PersonalizedAds::kStoreKey, -1), 0);
    }
    ProgramRun second(m_dir.Path());
    EXPECT_EQ(second.TopPopup(), "");
    EXPECT_EQ(second.ui().shownPopupCount(), 0u);

    // Settings, Privacy asks again; the accepted legal terms are not asked twice.
    second.PressKey(Engine::Input::Key::Pause);
    second.Tap("SettingsButton");
    second.Tap("PrivacyButton");
    ASSERT_EQ(second.TopPopup(), "PersonalizedAdsPopup");
    second.Tap("AcceptButton");
    // The question was shown on top of the settings, so answering it uncovers them.
    EXPECT_EQ(second.TopPopup(), "SettingsPopup");
    EXPECT_TRUE(QModules::UserConsent::UserConsentModule::personalizedAds().consent());
}

TEST_F(ShellFlowTest, NoTimePassesFromTheFirstConsentQuestionUntilTheLastIsAnswered) {
    ProgramRun run(m_dir.Path());
    ASSERT_EQ(run.TopPopup(), "LegalTermsPopup");
    const float held = run.runtime().clock().time();
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 0) run.Tap("AcceptButton");
        run.runtime().Frame();
        EXPECT_EQ(run.runtime().clock().time(), held) << "between the questions, frame " << frame;
    }
    ASSERT_EQ(run.TopPopup(), "PersonalizedAdsPopup");
    run.Tap("AcceptButton");
    run.Wait(1.0);
    EXPECT_GT(run.runtime().clock().time(), held) << "the round runs once the last is answered";
}

TEST_F(ShellFlowTest, LegalTermsClosedUnansweredAskWhetherToQuitAndComeAgainOnNo) {
    ProgramRun run(m_dir.Path());
    ASSERT_EQ(run.TopPopup(), "LegalTermsPopup");
    const std::string countdown = run.Countdown();
    const auto asked = [&run] { return run.TopPopup() == "SimpleYesNoPopup"; };

    run.PressKey(Engine::Input::Key::Back);
    ASSERT_TRUE(asked()) << run.TopPopup();
    run.PressKey(Engine::Input::Key::Return);  // the safe answer: read them again
    ASSERT_EQ(run.TopPopup(), "LegalTermsPopup");
    run.Tap("CloseButton");
    ASSERT_TRUE(asked()) << run.TopPopup();
    run.PressKey(Engine::Input::Key::Back);  // the back key on the question is no, too
    ASSERT_EQ(run.TopPopup(), "LegalTermsPopup");
    EXPECT_EQ(run.Countdown(), countdown) << "no round runs meanwhile";
    EXPECT_FALSE(Engine::SettingsStore::Current().HasKey(LegalTerms::kStoreKey)) << "the stored answer stays as it was";

    run.PressKey(Engine::Input::Key::Back);
    run.Tap("YesButton");
    EXPECT_TRUE(run.runtime().quitRequested());
    EXPECT_FALSE(QModules::UserConsent::UserConsentModule::legalTerms().consent());
}

TEST_F(ShellFlowTest, ReturnAnswersEachConsentQuestionWithItsMainActionNotALink) {
    ProgramRun run(m_dir.Path());
    ASSERT_EQ(run.TopPopup(), "LegalTermsPopup");
    run.PressKey(Engine::Input::Key::Return);
    ASSERT_EQ(run.TopPopup(), "PersonalizedAdsPopup");
    run.PressKey(Engine::Input::Key::Return);
    EXPECT_EQ(run.TopPopup(), "");
    EXPECT_TRUE(QModules::UserConsent::UserConsentModule::legalTerms().consent());
    EXPECT_TRUE(QModules::UserConsent::UserConsentModule::personalizedAds().consent());
}

TEST_F(ShellFlowTest, TheMainMenuSceneStartsThroughTheShellAndItsBackKeyAsksToQuit) {
    AnswerConsent();
    ProgramRun run(m_dir.Path(), "MainMenuScene");
    EXPECT_EQ(run.runtime().scenes().activeScene().name(), "MainMenuScene");
    run.PressKey(Engine::Input::Key::Back);
    ASSERT_EQ(run.TopPopup(), "SimpleYesNoPopup");
    run.PressKey(Engine::Input::Key::Back);
    EXPECT_EQ(run.TopPopup(), "") << "the back key answers the question with no";
    EXPECT_FALSE(run.runtime().quitRequested());

    run.PressKey(Engine::Input::Key::Back);
    run.PressKey(Engine::Input::Key::Return);
    EXPECT_EQ(run.TopPopup(), "") << "Return answers with the safe \"Stay\", which has the first focus";
    EXPECT_FALSE(run.runtime().quitRequested());

    run.PressKey(Engine::Input::Key::Back);
    run.Tap("YesButton");
    EXPECT_TRUE(run.runtime().quitRequested());
}

TEST_F(ShellFlowTest, BackKeyPausesTheRoundAndThenClosesOnlyTheTopmostPopup) {
    AnswerConsent();
    ProgramRun run(m_dir.Path());
    ASSERT_EQ(run.TopPopup(), "");

    run.PressKey(Engine::Input::Key::Back);
    ASSERT_EQ(run.TopPopup(), "PausePopup");
    // Read once the round is paused, so the two readings with three seconds between them must be
    // equal.
    const std::string countdown = run.Countdown();
    run.Wait(3.0);
    EXPECT_EQ(run.Countdown(), countdown) << "the countdown stands still while paused";

    run.Tap("SettingsButton");
    ASSERT_EQ(run.TopPopup(), "SettingsPopup");
    // Back removes one popup at a time: first the settings, then the pause popup, and then the
    // round is free again.
    run.PressKey(Engine::Input::Key::Back);
    EXPECT_EQ(run.TopPopup(), "PausePopup") << "only the settings popup closed";
    EXPECT_EQ(run.ui().shownPopupCount(), 1u);

    run.PressKey(Engine::Input::Key::Back);
    EXPECT_EQ(run.TopPopup(), "");
    run.Wait(2.0);
    EXPECT_NE(run.Countdown(), countdown) << "the round runs again";

    // The screen's back button is armed again: the next back key pauses.
    run.PressKey(Engine::Input::Key::Back);
    EXPECT_EQ(run.TopPopup(), "PausePopup");
    run.PressKey(Engine::Input::Key::Pause);
    EXPECT_EQ(run.ui().shownPopupCount(), 1u) << "a pause is not shown twice";
}

TEST_F(ShellFlowTest, TheWindowLosingFocusPausesTheRound) {
    AnswerConsent();
    ProgramRun run(m_dir.Path());
    run.runtime().NotifyApplicationPause(true);
    // NotifyApplicationPause does not wait by itself as PressKey does, so the popup gets its time
    // here.
    run.Wait(0.5);
    EXPECT_EQ(run.TopPopup(), "PausePopup");
}

TEST_F(ShellFlowTest, SettingsSurviveARestartOfTheProgram) {
    AnswerConsent();
    {
        ProgramRun run(m_dir.Path());
        // The folder holds only the consent answers so far, so 0.8 is the default volume. The two
        // taps on VolumeDownButton take it to 0.6, 0.1 at a time.
        EXPECT_FLOAT_EQ(run.runtime().System<Engine::Audio::AudioSystem>().masterVolume(), 0.8f);
        run.PressKey(Engine::Input::Key::Pause);
        run.Tap("SettingsButton");
        run.Tap("VolumeDownButton");
        run.Tap("VolumeDownButton");
        run.Tap("SoundButton");
        run.Tap("VibrationButton");
        run.Tap("DebugButton");
        EXPECT_TRUE(run.runtime().System<Engine::Audio::AudioSystem>().muted()) << "applied at once";
    }
    ProgramRun restarted(m_dir.Path());
    auto& audio = restarted.runtime().System<Engine::Audio::AudioSystem>();
    // Compared with a tolerance, because the value comes from two float steps and a trip through
    // the store.
    EXPECT_NEAR(audio.masterVolume(), 0.6f, 1e-5f);
    EXPECT_TRUE(audio.muted());
    EXPECT_FALSE(PlayerSettings::vibration());
    EXPECT_TRUE(PlayerSettings::showDebug());
    Engine::GameObject* readouts = nullptr;
    for (auto* rect : Engine::FindObjectsOfType<Engine::UI::RectTransform>(true)) {
        // The object is kept, because the key press below has to change the state of this same
        // object.
        if (rect->gameObject().name() == "DebugReadouts") readouts = &rect->gameObject();
    }
    ASSERT_NE(readouts, nullptr);
    EXPECT_TRUE(readouts->activeInHierarchy());

    restarted.PressKey(Engine::Input::Key::DebugReadouts);
    EXPECT_FALSE(readouts->activeInHierarchy()) << "F3 hides them";
    // The restart brought the sound back muted, so one press of the key must turn it on.
    restarted.PressKey(Engine::Input::Key::Mute);
    EXPECT_FALSE(audio.muted()) << "M unmutes anywhere";
}

}  // namespace
}  // namespace ContentTests
