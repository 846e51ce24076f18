/*
 * Builds the HUD in a scene of its own, writes a seven-digit number into the kill counter and
 * checks that it fits its label's width without wrapping.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/HudTemplates.h"
#include "content/InterfaceParts.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/hud/DiedEnemiesCounter.h"

namespace ContentTests {
namespace {

TEST(HudTemplatesTest, TheKillCounterHoldsSevenDigitsOnOneLine) {
    Engine::Runtime runtime;
    runtime.scenes().RegisterScene("Hud", [](Engine::Scene& scene) {
        Engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        Content::InterfaceParts::MakeScreenCanvas(canvas, 0);
        Content::HudTemplates::Build(scene, canvas, canvas);
    });
    runtime.scenes().LoadScene("Hud");
    runtime.Frame();

    auto* counter = runtime.scenes().FindObjectOfType<GameTemplate::Scripts::Gameplay::UI::DiedEnemiesCounter>();
    ASSERT_NE(counter, nullptr);
    Engine::UI::Text* label = nullptr;
    // Each match overwrites the one before, so the last text found below the counter is the one
    // measured.
    for (Engine::UI::Text* text : counter->gameObject().GetComponentsInChildren<Engine::UI::Text>()) label = text;
    ASSERT_NE(label, nullptr);
    label->text("1234567");
    EXPECT_FALSE(label->wrap());
    // A width of zero would meet the limit below without showing that anything had been measured.
    EXPECT_GT(label->preferredWidth(), 0.0f) << "the text is measured";
    EXPECT_LE(label->preferredWidth(), Engine::UI::RectTransform::Of(label->gameObject()).rect().width);
}

}  // namespace
}  // namespace ContentTests
