#include "content/ApplicationTemplates.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "app/ui/GamePlayScreenController.h"
#include "app/ui/LoadingScreenController.h"
#include "app/ui/MainMenuScreenController.h"
#include "app/ui/PopupScreenController.h"
#include "app/ui/components/LayoutMaxSize.h"
#include "app/ui/popups/ColorStylizer.h"
#include "app/ui/popups/CompositionStylizer.h"
#include "app/ui/popups/MainMenuTestPopup.h"
#include "app/ui/popups/PopupCloseButton.h"
#include "app/ui/popups/RoundingStylizer.h"
#include "app/ui/popups/SimpleInfoPopup.h"
#include "app/ui/popups/SimpleYesNoPopup.h"
#include "buttons/FocusScope.h"
#include "content/GameButtons.h"
#include "content/InterfaceParts.h"
#include "content/StyleAssets.h"
#include "engine/core/Scene.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/RoundSummary.h"

namespace Content {
namespace {

namespace Parts = InterfaceParts;
namespace Buttons = GameButtons;
using Engine::GameObject;
using Engine::PrefabRef;
using Engine::UI::RectTransform;
using Engine::UI::Text;
namespace UI = GameTemplate::UI;
namespace Popups = GameTemplate::UI::Popups;

constexpr int kTitleFontSize = 56;
constexpr int kBodyFontSize = 44;
constexpr int kButtonFontSize = 48;
// The loading canvas draws above the root canvas, and both above the
// canvases that scenes bring (which use negative orders).
constexpr int kRootCanvasOrder = 0;
constexpr int kLoadingCanvasOrder = 100;
constexpr float kLoadingMinimalDuration = 1.0f;
constexpr int kResultTitleFontSize = 110;
constexpr Engine::Color kResultTitleColor{1.0f, 0.85f, 0.2f, 1.0f};
constexpr float kPopupDuration = 0.3f;
constexpr Engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
// The popup frame's look: Styles/Popups/Frame.json.
constexpr std::string_view kPopupStyle = "Frame";

void FillParent(GameObject& root) {
    auto& rect = RectTransform::Of(root);
    rect.anchorMin({0.0f, 0.0f});
    rect.anchorMax({1.0f, 1.0f});
    rect.sizeDelta({0.0f, 0.0f});
}

PrefabRef ScreenCanvas(std::string name, int sortingOrder) {
    return Engine::MakePrefab(std::move(name),
                      [sortingOrder](GameObject& root) { Parts::MakeScreenCanvas(root, sortingOrder); });
}

// Between rounds: how the round before ended.
std::optional<UI::LoadingScreenController::Message> RoundEndMessage() {
    const std::optional<GameTemplate::Gameplay::RoundResult> result = GameTemplate::Gameplay::RoundSummary::LastResult();
    if (!result) return std::nullopt;
    const auto seconds = static_cast<int>(std::lround(result->seconds));
    return UI::LoadingScreenController::Message{
        result->won ? "Victory!" : "Defeat!",
        fmt::format("Time {:02}:{:02}    Kills {}    Level {}", seconds / 60, seconds % 60, result->kills, result->level)};
}

PrefabRef LoadingScreen() {
    return Engine::MakePrefab("LoadingScreen", [](GameObject& root) {
        FillParent(root);
        // While it is up it also keeps presses off the screens being replaced.
        auto& background = root.AddComponent<Engine::UI::Image>();
        // The title where the round's own "Victory!" stands, so the two meet as the screen fades in.
        GameObject& safeArea = Parts::SafeArea(root);
        Text& title = Parts::Label(Parts::Placed(safeArea, "Title", {0.5f, 0.5f}, {1000.0f, 180.0f}, {0.0f, 200.0f}),
                                   "", kResultTitleFontSize);
        title.bold(true);
        title.color(kResultTitleColor);
        Text& details = Parts::Label(Parts::Placed(safeArea, "Details", {0.5f, 0.5f}, {1000.0f, 90.0f}, {0.0f, 70.0f}),
                                     "", kBodyFontSize);
        root.AddComponent<UI::LoadingScreenController>(UI::LoadingScreenController::Definition{
            &background, kLoadingMinimalDuration, kClear, {0.05f, 0.05f, 0.08f, 1.0f}, &title, &details,
            RoundEndMessage});
    });
}

PrefabRef PopupScreen() {
    return Engine::MakePrefab("PopupScreen", [](GameObject& root) {
        FillParent(root);
        auto& dimming = root.AddComponent<Engine::UI::Image>();
        GameObject& container = Parts::Stretched(root, "Container");
        Parts::KeepSafe(container);
        root.AddComponent<UI::PopupScreenController>(UI::PopupScreenController::Definition{
            &RectTransform::Of(container), &dimming, kPopupDuration, kClear, {0.0f, 0.0f, 0.0f, 0.6f}});
    });
}

// What every popup shares: a panel laid out top to bottom with a header
// (title and close button), a body and a footer holding a row of buttons.
// The close signal sits on the panel itself, so it stays active when a
// popup hides its footer.
struct PopupFrame {
    Popups::Popup::Layout layout;
    Text* title;
    GameObject* body;
    GameObject* buttonRow;
};

PopupFrame BuildPopupFrame(GameObject& root) {
    RectTransform::Of(root).sizeDelta({900.0f, 640.0f});
    auto& background = Parts::StyledPanel(root);
    root.AddComponent<Popups::PopupCloseButton>();
    root.AddComponent<QModules::Buttons::FocusScope>();
    auto& column = root.AddComponent<Engine::UI::VerticalLayoutGroup>();
    column.padding({32, 32, 32, 32});
    column.spacing(24.0f);
    column.childForceExpandHeight(false);

    GameObject& header = Parts::Stretched(root, "Header");
    header.AddComponent<Engine::UI::LayoutElement>().preferredHeight(96.0f);
    auto& headerBand = Parts::StyledPanel(header);
    Text& title = Parts::Label(Parts::Stretched(header, "Title"), "", kTitleFontSize);
    GameObject& closeButton = Parts::Placed(header, "CloseButton", {1.0f, 0.5f}, {96.0f, 96.0f});
    Buttons::MakeButton(closeButton, "X", kButtonFontSize, Parts::Call(root, &Popups::PopupCloseButton::CloseButtonPressed),
                        Buttons::kSecondaryStyle);

    GameObject& body = Parts::Stretched(root, "Body");
    auto& bodySize = body.AddComponent<UI::Components::LayoutMaxSize>();
    bodySize.flexibleHeight(1.0f);
    bodySize.maxHeight(360);
    auto& bodyArea = Parts::StyledPanel(body);

    GameObject& footer = Parts::Stretched(root, "Footer");
    footer.AddComponent<Engine::UI::LayoutElement>().preferredHeight(120.0f);
    GameObject& buttonRow = Parts::Stretched(footer, "Buttons");
    buttonRow.AddComponent<Engine::UI::HorizontalLayoutGroup>().spacing(32.0f);

    // The panels are built bare: the style asset gives them their look.
    const Popups::PopupStyleAsset& style = StyleAssets::PopupStyle(kPopupStyle);
    const Popups::PopupPolygons polygons{&background, &headerBand, &bodyArea};
    root.AddComponent<Popups::ColorStylizer>(polygons).style(style.color);
    root.AddComponent<Popups::RoundingStylizer>(polygons).style(style.rounding);
    root.AddComponent<Popups::CompositionStylizer>(
        Popups::CompositionStylizer::Definition{&background, &header, &closeButton}).style(style.composition);

    return {{&RectTransform::Of(header), &RectTransform::Of(body), &RectTransform::Of(buttonRow),
             &RectTransform::Of(footer)},
            &title,
            &body,
            &buttonRow};
}

Text& Message(GameObject& body) {
    Text& message = Parts::Label(Parts::Stretched(body, "Message"), "", kBodyFontSize);
    message.wrap(true);
    return message;
}

// A button in the popup's row; returns its label.
Text& RowButton(GameObject& row, std::string name, std::function<void()> onTap,
                std::string_view style = Buttons::kPrimaryStyle) {
    GameObject& object = row.scene().CreateGameObject(std::move(name), &row.transform());
    QModules::Buttons::QButtonUI& button = Buttons::MakeButton(object, "", kButtonFontSize, std::move(onTap), style);
    // The keys start on the row's first button, not on the close button.
    auto* scope = row.GetComponentInParent<QModules::Buttons::FocusScope>();
    if (scope != nullptr && scope->firstFocus() == nullptr) scope->firstFocus(&button);
    return Buttons::LabelOf(button);
}

PrefabRef SimpleInfoPopup() {
    return Engine::MakePrefab("SimpleInfoPopup", [](GameObject& root) {
        const PopupFrame frame = BuildPopupFrame(root);
        Text& message = Message(*frame.body);
        Text& ok =
            RowButton(*frame.buttonRow, "OkButton", Parts::Call(root, &Popups::SimpleInfoPopup::OkButtonPressed));
        root.AddComponent<Popups::SimpleInfoPopup>(frame.layout,
                                                   Popups::SimpleInfoPopup::Labels{frame.title, &message, &ok});
    });
}

PrefabRef SimpleYesNoPopup() {
    return Engine::MakePrefab("SimpleYesNoPopup", [](GameObject& root) {
        const PopupFrame frame = BuildPopupFrame(root);
        Text& message = Message(*frame.body);
        Text& yes =
            RowButton(*frame.buttonRow, "YesButton", Parts::Call(root, &Popups::SimpleYesNoPopup::YesButtonPressed));
        Text& no =
            RowButton(*frame.buttonRow, "NoButton", Parts::Call(root, &Popups::SimpleYesNoPopup::NoButtonPressed),
                      Buttons::kSecondaryStyle);
        root.AddComponent<Popups::SimpleYesNoPopup>(frame.layout,
                                                    Popups::SimpleYesNoPopup::Labels{frame.title, &message, &yes, &no});
    });
}

PrefabRef MainMenuTestPopup() {
    return Engine::MakePrefab("MainMenuTestPopup", [](GameObject& root) {
        const PopupFrame frame = BuildPopupFrame(root);
        frame.title->text("Test popup");
        Message(*frame.body).text("Show a popup at once, or queue one behind this one.");
        RowButton(*frame.buttonRow, "ForcedButton", Parts::Call(root, &Popups::MainMenuTestPopup::ShowTestPopup, true))
            .text("Forced");
        RowButton(*frame.buttonRow, "QueuedButton", Parts::Call(root, &Popups::MainMenuTestPopup::ShowTestPopup, false))
            .text("Queued");
        root.AddComponent<Popups::MainMenuTestPopup>(frame.layout);
    });
}

PrefabRef MainMenuScreen(PrefabRef testPopup) {
    return Engine::MakePrefab("MainMenuScreen", [testPopup](GameObject& root) {
        Parts::KeepSafe(root);
        Buttons::MakeButton(Parts::Placed(root, "PlayButton", {0.5f, 0.5f}, {560.0f, 160.0f}), "Play", 64,
                            Parts::Call(root, &UI::MainMenuScreenController::StartPlaying));
        Buttons::MakeButton(Parts::Placed(root, "TestPopupButton", {0.5f, 0.5f}, {560.0f, 120.0f}, {0.0f, -220.0f}),
                            "Test popup", kButtonFontSize,
                            Parts::Call(root, &UI::MainMenuScreenController::ShowTestPopup), Buttons::kSecondaryStyle);
        root.AddComponent<QModules::Buttons::FocusScope>();
        root.AddComponent<UI::MainMenuScreenController>(testPopup);
    });
}

PrefabRef GamePlayScreen() {
    return Engine::MakePrefab("GamePlayScreen", [](GameObject& root) {
        // No graphic of its own: presses outside its buttons reach the round.
        Parts::KeepSafe(root);
        Buttons::MakeButton(Parts::Placed(root, "MenuButton", {0.0f, 1.0f}, {220.0f, 110.0f}, {24.0f, -24.0f}), "Menu",
                            kButtonFontSize, Parts::Call(root, &UI::GamePlayScreenController::BackToMainMenu),
                            Buttons::kSecondaryStyle);
        Buttons::MakeButton(Parts::Placed(root, "RotateLeftButton", {1.0f, 1.0f}, {110.0f, 110.0f}, {-158.0f, -24.0f}),
                            "<", kButtonFontSize, Parts::Call(root, &UI::GamePlayScreenController::LeftButtonPressed),
                            Buttons::kSecondaryStyle);
        Buttons::MakeButton(Parts::Placed(root, "RotateRightButton", {1.0f, 1.0f}, {110.0f, 110.0f}, {-24.0f, -24.0f}),
                            ">", kButtonFontSize, Parts::Call(root, &UI::GamePlayScreenController::RightButtonPressed),
                            Buttons::kSecondaryStyle);
        // The arrows steer the player here: Tab moves the focus, which shows
        // only once asked for, so Space and Return press nothing until then.
        root.AddComponent<QModules::Buttons::FocusScope>(
            QModules::Buttons::FocusScope::Settings{.arrowsMove = false, .focusAtStart = false});
        root.AddComponent<UI::GamePlayScreenController>();
    });
}

}  // namespace

std::shared_ptr<const GameTemplate::Settings::ApplicationSettings> MakeApplicationSettings() {
    auto screens = std::make_shared<const GameTemplate::Settings::UIScreensSettings>(
        GameTemplate::Settings::UIScreensSettings::Definition{
            .rootCanvas = ScreenCanvas("RootCanvas", kRootCanvasOrder),
            .loadingCanvas = ScreenCanvas("LoadingCanvas", kLoadingCanvasOrder),
            .loadingScreen = LoadingScreen(),
            .simpleInfoPopup = SimpleInfoPopup(),
            .simpleYesNoPopup = SimpleYesNoPopup(),
            .popupScreen = PopupScreen(),
            .mainMenuScreen = MainMenuScreen(MainMenuTestPopup()),
            .gamePlayScreen = GamePlayScreen(),
        });
    return std::make_shared<const GameTemplate::Settings::ApplicationSettings>(std::move(screens));
}

}  // namespace Content
