// A styled gesture button, made in one call from a style asset:
//
//     game                      a window: press the button, close to quit
//     game --screenshot FILE    no display needed: the button drawn offscreen
//                               while held, saved as a PNG
//
// The button shrinks and changes colour while held, clicks on a tap and
// vibrates a gamepad; the style (ButtonStyle.json) gives its look in each
// state.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "buttons/StyledButton.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlBackend.h"
#include "engine/storage/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Example {

using Engine::GameObject;
using namespace QModules::Buttons;

constexpr int kWidth = 480;
constexpr int kHeight = 320;

ButtonStyleAsset LoadStyle() {
    std::ifstream file(BUTTON_STYLE_FILE);
    return ButtonStyleAsset::FromJson(Engine::Json::parse(file), BUTTON_STYLE_FILE);
}

// A 260 x 110 button in the middle of the canvas, labelled "Play".
QButtonUI& MakePlayButton(GameObject& canvas, const ButtonStyleAsset& style) {
    GameObject& object = canvas.scene().CreateGameObject("Play", &canvas.transform());
    auto& rect = object.AddComponent<Engine::UI::RectTransform>();
    rect.anchorMin({0.5f, 0.5f});
    rect.anchorMax({0.5f, 0.5f});
    rect.sizeDelta({260, 110});

    const StyledButtonParts parts = MakeButtonParts(object);
    QButtonUI& button = MakeStyledButton(object, style, parts);

    GameObject& content = parts.sizes.content->gameObject();
    GameObject& labelObject = canvas.scene().CreateGameObject("Label", &content.transform());
    auto& labelRect = labelObject.AddComponent<Engine::UI::RectTransform>();
    labelRect.anchorMin({0, 0});
    labelRect.anchorMax({1, 1});
    auto& label = labelObject.AddComponent<Engine::UI::Text>();
    label.text("Play");
    label.fontSize(44);
    label.alignment(Engine::UI::TextAnchor::MiddleCenter);
    label.raycastTarget(false);
    return button;
}

}  // namespace Example

int main(int argc, char** argv) {
    using namespace Example;
    const bool offscreen = argc == 3 && std::strcmp(argv[1], "--screenshot") == 0;
    if (argc != 1 && !offscreen) {
        std::fprintf(stderr, "usage: game [--screenshot FILE]\n");
        return 2;
    }

    Engine::Runtime::Options options;
    options.clockMode = offscreen ? Engine::Clock::Mode::Virtual : Engine::Clock::Mode::Real;
    Engine::Runtime runtime(options);
    auto& render = runtime.System<Engine::Render::RenderSystem>();
    if (offscreen) {
        Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{kWidth, kHeight, 96.0f, std::nullopt});
        runtime.System<Engine::Audio::AudioSystem>().Disable();
        render.UseBackend(Engine::Render::SdlBackend::CreateOffscreen(kWidth, kHeight));
    } else {
        auto window = Engine::Render::SdlBackend::OpenWindow({"Styled button", kWidth, kHeight, true});
        if (!window) return 1;  // SDL has said why
        render.UseBackend(std::move(window));
        runtime.System<Engine::Input::InputSystem>().UseSource(Engine::Input::SdlInput::Create());
    }

    const ButtonStyleAsset style = LoadStyle();
    Engine::Scene& scene = runtime.scenes().activeScene();
    QButtonUI* button = nullptr;
    {
        // Made in one batch, so that the button sees its feedbacks when it wakes.
        const Engine::CreationBatch batch(runtime.scenes().lifecycle());
        scene.CreateGameObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
        GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<Engine::UI::Canvas>();
        GameObject& backdrop = scene.CreateGameObject("Backdrop", &canvas.transform());
        auto& backdropRect = backdrop.AddComponent<Engine::UI::RectTransform>();
        backdropRect.anchorMin({0, 0});
        backdropRect.anchorMax({1, 1});
        auto& image = backdrop.AddComponent<Engine::UI::Image>();
        image.color({0.12f, 0.14f, 0.2f, 1.0f});
        image.raycastTarget(false);
        button = &MakePlayButton(canvas, style);
    }
    int taps = 0;
    button->OnTap().AddListener([&taps] { std::printf("tapped %d\n", ++taps); });

    if (offscreen) {
        // Held down, so that the picture shows the pressed look.
        runtime.RunFrames(2);
        button->KeyDown();
        runtime.RunFrames(30);
        render.Screenshot(argv[2]);
        runtime.Frame();
        button->KeyUp();
        runtime.Frame();
        return taps == 1 ? 0 : 1;
    }
    while (!runtime.quitRequested()) runtime.Frame();
    return 0;
}
