/*
 * Builds a still picture on one canvas: the backdrop hangs directly under the canvas to reach the
 * screen's edges, the title inside the safe area.
 */
#include "content/MainMenuScene.h"

#include "content/InterfaceParts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Content {
namespace {

// Below the shell's canvases, which draw the screens and popups.
constexpr int kBackdropCanvasOrder = -10;
constexpr Engine::Color kBackdropColor{0.08f, 0.10f, 0.18f, 1.0f};

}  // namespace

void BuildMainMenuScene(Engine::Scene& scene) {
    Engine::GameObject& canvas = scene.CreateGameObject("MainMenuCanvas");
    InterfaceParts::MakeScreenCanvas(canvas, kBackdropCanvasOrder);
    auto& backdrop = InterfaceParts::Stretched(canvas, "Backdrop").AddComponent<Engine::UI::Image>();
    backdrop.color(kBackdropColor);
    backdrop.raycastTarget(false);
    // Placed pivots at the anchor too, so 150 of the title's 200 units lie below the three-quarter
    // height of the safe area.
    Engine::GameObject& title = InterfaceParts::Placed(InterfaceParts::SafeArea(canvas), "Title", {0.5f, 0.75f}, {960.0f, 200.0f});
    InterfaceParts::Label(title, Q_PRODUCT_NAME, 120).bold(true);
}

}  // namespace Content
