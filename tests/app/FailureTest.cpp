#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/consent/ShellConsent.h"
#include "consent/IAdvertisingIdClient.h"
#include "consent/UserConsentModule.h"
#include "content/ApplicationTemplates.h"
#include "engine/core/Prefab.h"
#include "tests/app/ShellFixture.h"

namespace {

using AppTesting::ShellTest;
using GameTemplate::Settings::UIScreensSettings;

// A template whose building fails, as one drawn with a broken style would.
Engine::PrefabRef Broken(std::string name) {
    return Engine::MakePrefab(std::move(name), [](Engine::GameObject&) { throw std::runtime_error("no such style"); });
}

[[nodiscard]] std::string FailureOf(Engine::Runtime& runtime) {
    if (!runtime.failure()) return "";
    try {
        std::rethrow_exception(runtime.failure());
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

TEST_F(ShellTest, AScreenThatCannotBeBuiltEndsTheRunWithItsFailure) {
    const auto application = Content::MakeApplicationSettings();
    const UIScreensSettings& shipped = application->UIScreensSettings();
    auto settings = std::make_shared<const GameTemplate::Settings::ApplicationSettings>(
        std::make_shared<const UIScreensSettings>(UIScreensSettings::Definition{
            shipped.RootCanvas(), shipped.LoadingCanvas(), shipped.LoadingScreen(), shipped.SimpleInfoPopup(),
            shipped.SimpleYesNoPopup(), shipped.PopupScreen(), shipped.MainMenuScreen(), Broken("GamePlayScreen")}));
    runtime.scenes().RegisterScene("BrokenBoot", [settings](Engine::Scene& scene) {
        scene.CreateGameObject("Application").AddComponent<GameTemplate::Application::ApplicationInstance>(settings);
    });
    runtime.scenes().LoadScene("BrokenBoot");
    for (int frame = 0; frame < 100 && !runtime.quitRequested(); ++frame) runtime.Frame();
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(FailureOf(runtime), "no such style");
    runtime.Frame();
    for (auto* rect : Engine::FindObjectsOfType<Engine::UI::RectTransform>()) {
        EXPECT_NE(rect->gameObject().name(), "GamePlayScreen") << "nothing half-built stays";
    }
}

class NoAdvertisingId final : public QModules::UserConsent::IAdvertisingIdClient {
public:
    [[nodiscard]] QModules::UserConsent::AdvertisingIdInfo GetAdvertisingIdInfo() override { return {"", true}; }
};

TEST_F(ShellTest, ALegalTermsQuestionThatCannotBeShownEndsTheRunWithItsFailure) {
    NoAdvertisingId client;
    const QModules::UserConsent::UserConsentModule::Scoped consent(client);
    GameTemplate::Consent::ShellConsentPopupTemplate legalTerms(Broken("LegalTermsPopup"));
    GameTemplate::Consent::ShellConsentPopupTemplate personalizedAds(Broken("PersonalizedAdsPopup"));
    GameTemplate::Consent::InstallConsentPopups(legalTerms, personalizedAds);
    Boot();
    runtime.RunFor(1.0);
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(FailureOf(runtime), "no such style");
    EXPECT_EQ(ui().shownPopupCount(), 0u);
}

}  // namespace
