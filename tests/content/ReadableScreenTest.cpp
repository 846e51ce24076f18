#include <gtest/gtest.h>

#include <string>

#include "app/settings/PlayerSettings.h"
#include "consent/LegalTerms.h"
#include "consent/PersonalizedAds.h"
#include "consent/UserConsentModule.h"
#include "content/GameScenes.h"
#include "content/InterfaceParts.h"
#include "content/ProgressionTemplates.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Screen.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerRecords.h"
#include "game/presentation/hud/ControlsHint.h"
#include "tests/support/TempDir.h"

namespace ContentTests {
namespace {

using Engine::Render::ScreenMetrics;

// The phones' portrait screens.
std::vector<ScreenMetrics> PhoneScreens() {
    std::vector<ScreenMetrics> screens;
    for (const Engine::Platform::DeviceProfile& profile : Engine::Platform::DeviceProfiles()) {
        if (profile.name.find("android") == std::string::npos && profile.name.find("ios") == std::string::npos) continue;
        const auto size = profile.ScreenSize(Engine::Platform::Orientation::Portrait);
        screens.push_back({size.width, size.height, profile.dpi, std::nullopt});
    }
    return screens;
}

// A label's letters in points on the simulated screen.
float Points(const Engine::UI::Text& label) {
    return static_cast<float>(label.fontSize()) * label.canvas()->scaleFactor() * 72.0f / Engine::Render::Screen::dpi();
}

Engine::UI::Text* FindLabel(const std::string& name) {
    for (auto* text : Engine::FindObjectsOfType<Engine::UI::Text>()) {
        if (text->gameObject().name() == name) return text;
    }
    return nullptr;
}

class ScreenOf {
public:
    explicit ScreenOf(const ScreenMetrics& metrics) { Engine::Render::Screen::Simulate(metrics); }
    ~ScreenOf() { Engine::Render::Screen::Simulate(std::nullopt); }
    ScreenOf(const ScreenOf&) = delete;
    ScreenOf& operator=(const ScreenOf&) = delete;
};

TEST(ReadableScreenTest, EveryCardSaysWhatItDoesInTwelvePointLettersThatFitTheCard) {
    for (const ScreenMetrics& phone : PhoneScreens()) {
        SCOPED_TRACE(phone.dpi);
        Engine::Runtime runtime;
        const ScreenOf screen(phone);
        runtime.scenes().RegisterScene("Cards", [](Engine::Scene& scene) {
            Engine::GameObject& canvas = scene.CreateGameObject("Canvas");
            Content::InterfaceParts::MakeScreenCanvas(canvas, 0);
            Content::ProgressionTemplates::SkillCard()->Instantiate(canvas.transform());
        });
        runtime.scenes().LoadScene("Cards");
        runtime.Frame();
        Engine::UI::Text* description = FindLabel("Description");
        ASSERT_NE(description, nullptr);
        EXPECT_GE(Points(*description), 12.0f);
        const float room = Engine::UI::RectTransform::Of(description->gameObject()).rect().height;
        for (const auto& skill : Content::ProgressionTemplates::Skills()) {
            SCOPED_TRACE(skill->skillName);
            description->text(skill->skillDescription);
            EXPECT_LE(description->preferredHeight(), room) << skill->skillDescription;
        }
    }
}

TEST(ReadableScreenTest, TheBlackHoleCardSaysItFiresRocketsThatOpenBlackHoles) {
    for (const auto& skill : Content::ProgressionTemplates::Skills()) {
        if (skill->type != GameTemplate::Scripts::LevelUp::SkillType::BlackHole) continue;
        EXPECT_NE(skill->skillDescription.find("Fires rockets that open black holes"), std::string::npos);
        return;
    }
    FAIL() << "no black-hole card";
}

// The game on a phone's screen from its first start, a person at the keys.
class FirstRoundTest : public ::testing::Test {
protected:
    void Start(const ScreenMetrics& phone) {
        screen.emplace(phone);
        store.SetInt(QModules::UserConsent::LegalTerms::kStoreKey, 1);
        store.SetInt(QModules::UserConsent::PersonalizedAds::kStoreKey, 1);
        runtime.System<Engine::Audio::AudioSystem>().Disable();
        GameTemplate::Settings::PlayerSettings::ApplyAudio();
        Content::RegisterScenes(runtime.scenes());
        Content::ConfigureAutoplay(false, false);
        ASSERT_TRUE(Content::StartInScene(runtime.scenes(), "GamePlayScene"));
        runtime.RunFor(2.0);
    }
    ~FirstRoundTest() override { runtime.NotifyApplicationQuit(); }

    Testing::TempDir dir;
    Engine::SettingsStore store{dir.Path()};
    Engine::SettingsStore::ScopedCurrent current{store};
    QModules::UserConsent::UserConsentModule::Scoped consent;
    Engine::Runtime runtime;
    std::optional<ScreenOf> screen;
};

TEST_F(FirstRoundTest, TheRoundNumberIsReadableTheHealthBarCountsAndTheHintFadesOnceThePlayerFlies) {
    Start(PhoneScreens().back());
    Engine::UI::Text* round = FindLabel("RoundLabel");
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->text(), "Round 1");
    EXPECT_GE(Points(*round), 12.0f);
    Engine::UI::Text* health = FindLabel("Number");
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->text(), "80 / 80");

    Engine::UI::Text* hint = FindLabel("ControlsHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "Arrows / WASD to fly\nEsc to pause") << "the desktop's keys";
    auto& input = runtime.System<Engine::Input::InputSystem>();
    input.SetKey(Engine::Input::Key::Left, true);
    runtime.RunFor(2.0);
    EXPECT_TRUE(hint->gameObject().activeInHierarchy()) << "a few seconds of flying first";
    runtime.RunFor(2.5);
    input.SetKey(Engine::Input::Key::Left, false);
    EXPECT_FALSE(hint->gameObject().activeInHierarchy());
}

TEST_F(FirstRoundTest, NoHintOnceARoundHasEnded) {
    store.SetInt(GameTemplate::Gameplay::PlayerRecords::kRoundsPlayedKey, 1);
    Start(PhoneScreens().front());
    Engine::UI::Text* hint = FindLabel("ControlsHint");
    EXPECT_TRUE(hint == nullptr || !hint->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace ContentTests
