/*
 * Takes a game button made by MakeButton through a press and checks its look, scale, sound, rumble
 * and tap action, then loads the shipped button and popup styles. The fixture makes a settings
 * store current, puts a counter in place of the device's rumble and builds one button, which the
 * tests press at (200, 150). Expected colors come from the style asset itself, so a restyled
 * button needs no change here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/settings/PlayerSettings.h"
#include "content/GameButtons.h"
#include "content/InterfaceParts.h"
#include "content/StyleAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundGenerator.h"
#include "engine/core/Lifecycle.h"
#include "engine/haptics/Haptics.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "polygons/ProceduralPolygon.h"
#include "tests/buttons/ButtonsFixture.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using QModules::Buttons::QButtonUI;
using QModules::ProceduralPolygons::ProceduralPolygon;

class GameButtonsTest : public ButtonsTesting::ButtonsTest {
protected:
    GameButtonsTest() : settingsScope(settings) {
        Engine::Haptics::Haptics::UseRumble([this](float, float, int) {
            ++rumbles;
            return true;
        });
        // Stays open to the end of the constructor, so the object and what MakeButton adds to it
        // are created within one batch.
        Engine::CreationBatch batch(runtime.scenes().lifecycle());
        GameObject& object = Content::InterfaceParts::Placed(canvas, "Button", {0.0f, 0.0f}, {200.0f, 100.0f}, {100.0f, 100.0f});
        button = &Content::GameButtons::MakeButton(object, "Play", 40, [this] { ++taps; });
    }
    // The rumble callback captures this, so it is taken out before the fixture's counters are
    // gone.
    ~GameButtonsTest() override { Engine::Haptics::Haptics::UseRumble(nullptr); }

    [[nodiscard]] Color FaceColor() const {
        for (const ProceduralPolygon* polygon : button->gameObject().GetComponentsInChildren<ProceduralPolygon>()) {
            if (polygon->gameObject().name() == "Top") return polygon->GetBodySettings().color();
        }
        // Records a failure instead of throwing, so the test runs on and its color check fails as
        // well.
        ADD_FAILURE() << "no top face";
        return {};
    }
    [[nodiscard]] float Scale() const { return button->gameObject().transform().localScale().x; }
    [[nodiscard]] const QModules::Buttons::ButtonStyleAsset& Style() const {
        return Content::StyleAssets::ButtonStyle(Content::GameButtons::kPrimaryStyle);
    }
    [[nodiscard]] Color StyledFace(const QModules::Buttons::ButtonLook& look) const {
        return look.color->topStyle->bodyStyle->body.color();
    }

    // Declared before settingsScope, which refers to it: the store is built first and destroyed
    // after the scope has ended.
    Engine::SettingsStore settings;
    Engine::SettingsStore::ScopedCurrent settingsScope;
    QButtonUI* button = nullptr;
    int taps = 0;
    int rumbles = 0;
};

static void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST_F(GameButtonsTest, APressShowsThePressedLookAndShrinksAndTheTapClicksRumblesAndActs) {
    ExpectColor(FaceColor(), StyledFace(Style().normal));
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    Down({200.0f, 150.0f});
    // Gives the change to the pressed look and the shrinking time to finish before they are read.
    Wait(0.2);
    ExpectColor(FaceColor(), StyledFace(Style().pressed));
    EXPECT_LT(Scale(), 0.95f);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(rumbles, 0);

    Up({200.0f, 150.0f});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(rumbles, 1);
    const auto* source = button->GetComponent<Engine::Audio::AudioSource>();
    EXPECT_EQ(source->clip(), Engine::Audio::SoundGenerator::Click());
    // The look is normal again once Up returns, while the scale gets another 0.2 seconds to grow
    // back to 1.
    ExpectColor(FaceColor(), StyledFace(Style().normal));
    Wait(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(GameButtonsTest, ThePlayersVibrationSettingSilencesTheRumbleOnly) {
    settings.SetInt(GameTemplate::Settings::PlayerSettings::kVibrationKey, 0);
    Down({200.0f, 150.0f});
    Up({200.0f, 150.0f});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(rumbles, 0);
}

TEST_F(GameButtonsTest, ADisabledButtonShowsTheDisabledLookAndTakesNoPress) {
    button->enabled(false);
    ExpectColor(FaceColor(), StyledFace(Style().disabled));
    // The same point gives a tap in the other tests, so zero taps here come from the disabling and
    // not from a missed button.
    Down({200.0f, 150.0f});
    Up({200.0f, 150.0f});
    EXPECT_EQ(taps, 0);
    button->enabled(true);
    ExpectColor(FaceColor(), StyledFace(Style().normal));
}

TEST(StyleAssetsTest, EveryShippedStyleAssetLoads) {
    const std::filesystem::path root = Engine::Resources::Root() / "Styles";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Buttons")) {
        SCOPED_TRACE(entry.path().string());
        // The file name without its extension is the name of the style, so a new file in the
        // folder is covered without a change here.
        EXPECT_NO_THROW((void)Content::StyleAssets::ButtonStyle(entry.path().stem().string()));
        ++count;
    }
    for (const auto& entry : std::filesystem::directory_iterator(root / "Popups")) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_NO_THROW((void)Content::StyleAssets::PopupStyle(entry.path().stem().string()));
        ++count;
    }
    // Two empty folders would otherwise let the test pass with nothing loaded.
    EXPECT_GE(count, 2);
}

}  // namespace
