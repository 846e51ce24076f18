#include "content/ApplicationTemplates.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "app/consent/ShellConsent.h"
#include "app/ui/GamePlayScreenController.h"
#include "app/ui/LoadingScreenController.h"
#include "app/ui/MainMenuScreenController.h"
#include "app/ui/PopupScreenController.h"
#include "app/ui/components/LayoutMaxSize.h"
#include "app/ui/popups/ColorStylizer.h"
#include "app/ui/popups/ConsentPopup.h"
#include "app/ui/popups/PausePopup.h"
#include "app/ui/popups/SettingsPopup.h"
#include "app/ui/popups/CompositionStylizer.h"
#include "app/ui/popups/MainMenuTestPopup.h"
#include "app/ui/popups/PopupCloseButton.h"
#include "app/ui/popups/RoundingStylizer.h"
#include "app/ui/popups/SimpleInfoPopup.h"
#include "app/ui/popups/SimpleYesNoPopup.h"
#include "app/utility/DebugReadoutsSwitch.h"
#include "buttons/FocusScope.h"
#include "content/DesignerData.h"
#include "content/GameButtons.h"
#include "content/InterfaceParts.h"
#include "content/RecordsPanel.h"
#include "content/StyleAssets.h"
#include "engine/core/GameTimeHold.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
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
constexpr int kHintFontSize = 34;
constexpr Engine::Color kHintColor{0.85f, 0.88f, 1.0f, 0.9f};
// The loading canvas draws above the root canvas, and both above the
// canvases that scenes bring (which use negative orders).
constexpr int kRootCanvasOrder = 0;
constexpr int kLoadingCanvasOrder = 100;
constexpr int kPopupScreenOrder = 60;
constexpr float kLoadingMinimalDuration = 1.0f;
constexpr int kResultTitleFontSize = 110;
constexpr Engine::Color kResultTitleColor{1.0f, 0.85f, 0.2f, 1.0f};
// A line of the results: at least 12 points on a phone's screen.
constexpr int kResultFontSize = 72;
constexpr float kResultLine = 90.0f;
constexpr float kPopupDuration = 0.3f;
constexpr Engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Pins the corners to the parent's corners. The size delta is added to the anchored span, so it
// has to be zero for the root to match its parent exactly; a leftover size would make it overhang.
void FillParent(GameObject& root) {
    auto& rect = RectTransform::Of(root);
    rect.anchorMin({0.0f, 0.0f});
    rect.anchorMax({1.0f, 1.0f});
    rect.sizeDelta({0.0f, 0.0f});
}

// The order is captured by value because the builder outlives this call.
PrefabRef ScreenCanvas(std::string name, int sortingOrder) {
    return Engine::MakePrefab(std::move(name),
                      [sortingOrder](GameObject& root) { Parts::MakeScreenCanvas(root, sortingOrder); });
}

// The records a round beat, one line each ("New best: 01:42").
std::string NewRecordLines(const GameTemplate::Gameplay::RoundResult& result) {
    std::string lines;
    const auto add = [&lines](const std::string& line) { lines += (lines.empty() ? "" : "\n") + line; };
    if (result.newRecords.time) add("New best: " + GameTemplate::Gameplay::ClockText(result.seconds));
    if (result.newRecords.kills) add(fmt::format("New best: {} kills", result.kills));
    if (result.newRecords.level) add(fmt::format("New best: level {}", result.level));
    return lines;
}

// Between rounds: how the round before ended, held for `minimalDuration`.
std::optional<UI::LoadingScreenController::Message> RoundEndMessage(float minimalDuration) {
    const std::optional<GameTemplate::Gameplay::RoundResult> result = GameTemplate::Gameplay::RoundSummary::LastResult();
    if (!result) return std::nullopt;
    return UI::LoadingScreenController::Message{
        result->won ? "Victory!" : "Defeat!",
        fmt::format("Time survived {}\nKills {}\nLevel {}", GameTemplate::Gameplay::ClockText(result->seconds),
                    result->kills, result->level),
        NewRecordLines(*result), minimalDuration};
}

PrefabRef LoadingScreen(float resultsMinimalDuration) {
    return Engine::MakePrefab("LoadingScreen", [resultsMinimalDuration](GameObject& root) {
        FillParent(root);
        // While it is up it also keeps presses off the screens being replaced.
        auto& background = root.AddComponent<Engine::UI::Image>();
        // The title where the round's own "Victory!" stands, so the two meet as the screen fades in.
        GameObject& safeArea = Parts::SafeArea(root);
        Text& title = Parts::Label(Parts::Placed(safeArea, "Title", {0.5f, 0.5f}, {1000.0f, 180.0f}, {0.0f, 200.0f}),
                                   "", kResultTitleFontSize);
        title.bold(true);
        title.color(kResultTitleColor);
        Text& details = Parts::Label(
            Parts::Placed(safeArea, "Details", {0.5f, 0.5f}, {1000.0f, 3.0f * kResultLine}, {0.0f, -40.0f}), "",
            kResultFontSize);
        Text& highlight = Parts::Label(
            Parts::Placed(safeArea, "NewRecords", {0.5f, 0.5f}, {1000.0f, 3.0f * kResultLine}, {0.0f, -330.0f}), "",
            kResultFontSize);
        highlight.bold(true);
        highlight.color(kResultTitleColor);
        Text& hint = Parts::Label(Parts::Placed(safeArea, "Hint", {0.5f, 0.0f}, {1000.0f, 90.0f}, {0.0f, 160.0f}), "",
                                  kBodyFontSize);
        hint.color(kHintColor);
        root.AddComponent<UI::LoadingScreenController>(UI::LoadingScreenController::Definition{
            .background = &background,
            .minimalDuration = kLoadingMinimalDuration,
            .transparentColor = kClear,
            .opaqueColor = {0.05f, 0.05f, 0.08f, 1.0f},
            .title = &title,
            .details = &details,
            .highlight = &highlight,
            .hint = &hint,
            .hintText = "Tap or press a key to go on",
            .message = [resultsMinimalDuration] { return RoundEndMessage(resultsMinimalDuration); }});
    });
}

PrefabRef PopupScreen() {
    return Engine::MakePrefab("PopupScreen", [](GameObject& root) {
        FillParent(root);
        // Above the round's own popups (level-up), which a pause must cover.
        auto& canvas = root.AddComponent<Engine::UI::Canvas>();
        // A nested canvas follows its parent's order unless it overrides it, so the order set next
        // depends on this.
        canvas.overrideSorting(true);
        canvas.sortingOrder(kPopupScreenOrder);
        // The dimming sits on the root, which fills its parent, while only the container is kept
        // to the safe area. The shade therefore reaches the display's edges and the popups do not.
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
    // The rects of the header, body, button row and footer, in that order. A builder passes them
    // on to its popup component.
    Popups::Popup::Layout layout;
    // Empty at first: a builder either writes a fixed title or hands the label to the popup
    // component. Like the two pointers below, it refers to a part owned by the popup's objects and
    // is good only as long as they live.
    Text* title;
    GameObject* body;
    GameObject* buttonRow;
};

PopupFrame BuildPopupFrame(GameObject& root, Engine::Vector2 size = {900.0f, 640.0f}, int bodyMaxHeight = 360) {
    RectTransform::Of(root).sizeDelta(size);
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
    // The newest popup's close button is the one the back key taps.
    Buttons::MakeButton(closeButton, "X", kButtonFontSize, Parts::Call(root, &Popups::PopupCloseButton::CloseButtonPressed),
                        Buttons::kSecondaryStyle, {.respondToBackButton = true});

    GameObject& body = Parts::Stretched(root, "Body");
    auto& bodySize = body.AddComponent<UI::Components::LayoutMaxSize>();
    bodySize.flexibleHeight(1.0f);
    bodySize.maxHeight(bodyMaxHeight);
    auto& bodyArea = Parts::StyledPanel(body);

    GameObject& footer = Parts::Stretched(root, "Footer");
    footer.AddComponent<Engine::UI::LayoutElement>().preferredHeight(120.0f);
    GameObject& buttonRow = Parts::Stretched(footer, "Buttons");
    buttonRow.AddComponent<Engine::UI::HorizontalLayoutGroup>().spacing(32.0f);

    // The panels are built bare: the style asset gives them their look.
    const Popups::PopupStyleAsset& style = StyleAssets::PopupStyle(kPopupFrameStyle);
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

// Returns an empty label filling the body. Long texts continue on a new line instead of running
// out of the panel. It is meant for a body without a Column, which would arrange the label as one
// of its rows.
Text& Message(GameObject& body) {
    Text& message = Parts::Label(Parts::Stretched(body, "Message"), "", kBodyFontSize);
    message.wrap(true);
    return message;
}

// The keys start on a popup's first button of its own, not on the close button.
void FocusFirst(QModules::Buttons::QButtonUI& button) {
    // The scope is found through the button's ancestors, so the button must already be parented
    // into the popup. Without a scope the call does nothing.
    auto* scope = button.gameObject().GetComponentInParent<QModules::Buttons::FocusScope>();
    // The first caller wins: in a yes/no popup the yes button takes the focus and the no button,
    // made later, leaves it there.
    if (scope != nullptr && scope->firstFocus() == nullptr) scope->firstFocus(&button);
}

// A button in the popup's row; returns its label.
Text& RowButton(GameObject& row, std::string name, std::function<void()> onTap,
                std::string_view style = Buttons::kPrimaryStyle) {
    GameObject& object = row.scene().CreateGameObject(std::move(name), &row.transform());
    // Buttons in a row have equal weight. In a popup 900 wide, the row has 900 - 64 = 836 units,
    // so two buttons with a gap of 32 get 402 each and a single one gets the full width.
    object.AddComponent<Engine::UI::LayoutElement>().flexibleWidth(1.0f);
    QModules::Buttons::QButtonUI& button = Buttons::MakeButton(object, "", kButtonFontSize, std::move(onTap), style);
    FocusFirst(button);
    return Buttons::LabelOf(button);
}

PrefabRef SimpleInfoPopup() {
    return Engine::MakePrefab("SimpleInfoPopup", [](GameObject& root) {
        const PopupFrame frame = BuildPopupFrame(root);
        Text& message = Message(*frame.body);
        Text& ok =
            RowButton(*frame.buttonRow, "OkButton", Parts::Call(root, &Popups::SimpleInfoPopup::OkButtonPressed));
        // Title, message and button captions are not written here. Their labels go to the
        // component, so one prefab can serve different texts.
        root.AddComponent<Popups::SimpleInfoPopup>(frame.layout,
                                                   Popups::SimpleInfoPopup::Labels{frame.title, &message, &ok});
    });
}

PrefabRef SimpleYesNoPopup() {
    return Engine::MakePrefab("SimpleYesNoPopup", [](GameObject& root) {
        const PopupFrame frame = BuildPopupFrame(root);
        Text& message = Message(*frame.body);
        // Made before the no button, which puts it first in the row and gives it the keys' first
        // focus.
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
        // The flag is bound into the tap: true shows the new popup at once, false queues it behind
        // this one. The texts here are fixed, so the component takes no labels.
        RowButton(*frame.buttonRow, "ForcedButton", Parts::Call(root, &Popups::MainMenuTestPopup::ShowTestPopup, true))
            .text("Forced");
        RowButton(*frame.buttonRow, "QueuedButton", Parts::Call(root, &Popups::MainMenuTestPopup::ShowTestPopup, false))
            .text("Queued");
        root.AddComponent<Popups::MainMenuTestPopup>(frame.layout);
    });
}

// A column of full-width buttons in the popup's body.
GameObject& Column(GameObject& body) {
    // The layout group goes on the body itself and the same object is returned, so call this once
    // for a body and create the rows as its children.
    auto& column = body.AddComponent<Engine::UI::VerticalLayoutGroup>();
    column.padding({40, 40, 32, 32});
    column.spacing(24.0f);
    // Keeps the rows at their preferred height instead of stretching them to fill the body.
    column.childForceExpandHeight(false);
    return body;
}

// An action is a primary button that may take the keys' first focus; a link
// beside the popup's main action is a secondary one that never does.
enum class ColumnRole { Action, Link };

QModules::Buttons::QButtonUI& ColumnButton(GameObject& column, std::string name, std::string label,
                                           std::function<void()> onTap,
                                           ColumnRole role = ColumnRole::Action) {
    GameObject& object = column.scene().CreateGameObject(std::move(name), &column.transform());
    object.AddComponent<Engine::UI::LayoutElement>().preferredHeight(110.0f);
    QModules::Buttons::QButtonUI& button = Buttons::MakeButton(
        object, std::move(label), kButtonFontSize, std::move(onTap),
        role == ColumnRole::Action ? Buttons::kPrimaryStyle : Buttons::kSecondaryStyle);
    // Links are skipped even when they are made first. In the consent popup they come before the
    // accept button, and without this test the terms link would claim the focus.
    if (role == ColumnRole::Action) FocusFirst(button);
    return button;
}

PrefabRef SettingsPopup(std::function<void()> showPrivacy) {
    return Engine::MakePrefab("SettingsPopup", [showPrivacy](GameObject& root) {
        namespace P = Popups;
        // The column needs five rows of 110, four gaps of 24 and 64 of padding, 710 in all, which
        // fits the cap of 800. With the footer off, the panel leaves 1120 - 64 - 24 - 96 = 936 for
        // the body. A sixth row would need 844 and so a higher cap.
        const PopupFrame frame = BuildPopupFrame(root, {900.0f, 1120.0f}, 800);
        frame.title->text("Settings");
        // An inactive child takes no part in the layout, so the footer's height and its gap go to
        // the body. Buttons added to the frame's row would not show here.
        frame.layout.footer->gameObject().SetActive(false);
        GameObject& column = Column(*frame.body);

        GameObject& volumeRow = column.scene().CreateGameObject("VolumeRow", &column.transform());
        auto& volumeRowSize = volumeRow.AddComponent<Engine::UI::LayoutElement>();
        volumeRowSize.preferredHeight(110.0f);
        // The row's own layout group could otherwise ask for spare height. The explicit zero keeps
        // the row as high as the buttons below it.
        volumeRowSize.flexibleHeight(0.0f);
        volumeRow.AddComponent<Engine::UI::HorizontalLayoutGroup>().spacing(24.0f);
        // RowButton works in this row as it does in a footer, because it needs only a parent with
        // a horizontal layout. As the popup's first button of its own, volume down takes the keys'
        // first focus.
        RowButton(volumeRow, "VolumeDownButton", Parts::Call(root, &P::SettingsPopup::VolumeDownButtonPressed))
            .text("-");
        GameObject& volumeValue = column.scene().CreateGameObject("Volume", &volumeRow.transform());
        // Twice the weight of the button on either side, so spare width is split 1 : 2 : 1.
        volumeValue.AddComponent<Engine::UI::LayoutElement>().flexibleWidth(2.0f);
        Text& volume = Parts::Label(volumeValue, "", kBodyFontSize);
        RowButton(volumeRow, "VolumeUpButton", Parts::Call(root, &P::SettingsPopup::VolumeUpButtonPressed))
            .text("+");

        // This caption and the next two start empty. Their labels are handed to the component
        // below, while the privacy button's caption is fixed.
        Text& sound = Buttons::LabelOf(
            ColumnButton(column, "SoundButton", "", Parts::Call(root, &P::SettingsPopup::SoundButtonPressed)));
        Text& vibration = Buttons::LabelOf(
            ColumnButton(column, "VibrationButton", "", Parts::Call(root, &P::SettingsPopup::VibrationButtonPressed)));
        Text& debug =
            Buttons::LabelOf(ColumnButton(column, "DebugButton", "",
                                          Parts::Call(root, &P::SettingsPopup::DebugButtonPressed)));
        ColumnButton(column, "PrivacyButton", "Privacy", Parts::Call(root, &P::SettingsPopup::PrivacyButtonPressed));
        // The four labels are of one type and matched by position, so a swapped pair would compile
        // and show its values on the wrong rows.
        root.AddComponent<P::SettingsPopup>(frame.layout, P::SettingsPopup::Labels{&volume, &sound, &vibration, &debug},
                                            showPrivacy);
    });
}

PrefabRef PausePopup(PrefabRef settingsPopup) {
    return Engine::MakePrefab("PausePopup", [settingsPopup](GameObject& root) {
        const PopupFrame frame = BuildPopupFrame(root, {900.0f, 860.0f}, 590);
        frame.title->text("Paused");
        frame.layout.footer->gameObject().SetActive(false);
        GameObject& column = Column(*frame.body);
        ColumnButton(column, "ResumeButton", "Resume", Parts::Call(root, &Popups::PausePopup::ResumeButtonPressed));
        ColumnButton(column, "SettingsButton", "Settings",
                     Parts::Call(root, &Popups::PausePopup::SettingsButtonPressed));
        ColumnButton(column, "MainMenuButton", "Main menu",
                     Parts::Call(root, &Popups::PausePopup::MainMenuButtonPressed));
        ColumnButton(column, "SaveReplayButton", "Save replay",
                     Parts::Call(root, &Popups::PausePopup::SaveReplayButtonPressed));
        root.AddComponent<Engine::GameTimeHold>();
        root.AddComponent<Popups::PausePopup>(frame.layout, settingsPopup);
    });
}

// Where the legal texts live; the links of both consent questions open them.
constexpr const char* kTermsOfServiceUrl = "https://qgame.example/legal/terms-of-service";
constexpr const char* kPrivacyPolicyUrl = "https://qgame.example/legal/privacy-policy";

// Holds bare pointers and copies no text. The prefab's builder keeps them for later use, so the
// strings must outlive the prefab, as string literals do.
struct ConsentTexts {
    const char* name;
    const char* title;
    const char* message;
    const char* accept;
    const char* deny;  // none: the question can only be accepted (or left for later)
};

PrefabRef ConsentPopup(ConsentTexts texts) {
    return Engine::MakePrefab(texts.name, [texts](GameObject& root) {
        using Popups::ConsentPopup;
        const PopupFrame frame = BuildPopupFrame(root, {900.0f, 1000.0f}, 620);
        frame.title->text(texts.title);
        GameObject& column = Column(*frame.body);
        GameObject& messageObject = column.scene().CreateGameObject("Message", &column.transform());
        messageObject.AddComponent<Engine::UI::LayoutElement>().preferredHeight(260.0f);
        Parts::Label(messageObject, texts.message, kBodyFontSize).wrap(true);
        // Return answers the question; the links are a Tab away.
        ColumnButton(column, "TermsLink", "Terms of Service",
                     Parts::Call(root, &ConsentPopup::OpenLink, std::string(kTermsOfServiceUrl)),
                     ColumnRole::Link);
        ColumnButton(column, "PrivacyLink", "Privacy Policy",
                     Parts::Call(root, &ConsentPopup::OpenLink, std::string(kPrivacyPolicyUrl)),
                     ColumnRole::Link);
        RowButton(*frame.buttonRow, "AcceptButton", Parts::Call(root, &ConsentPopup::AcceptButtonPressed))
            .text(texts.accept);
        if (texts.deny != nullptr) {
            RowButton(*frame.buttonRow, "DenyButton", Parts::Call(root, &ConsentPopup::DenyButtonPressed))
                .text(texts.deny);
        }
        root.AddComponent<ConsentPopup>(frame.layout);
    });
}

// The settings popup takes a callback that returns nothing, so the result of AskConsent is dropped
// on purpose.
void ShowPrivacy() { (void)GameTemplate::Consent::AskConsent(); }

PrefabRef MainMenuScreen(PrefabRef testPopup, PrefabRef settingsPopup) {
    return Engine::MakePrefab("MainMenuScreen", [testPopup, settingsPopup](GameObject& root) {
        using UI::MainMenuScreenController;
        Parts::KeepSafe(root);
        Buttons::MakeButton(Parts::Placed(root, "PlayButton", {0.5f, 0.5f}, {560.0f, 160.0f}, {0.0f, 120.0f}), "Play",
                            64, Parts::Call(root, &MainMenuScreenController::StartPlaying));
        Buttons::MakeButton(Parts::Placed(root, "SettingsButton", {0.5f, 0.5f}, {560.0f, 120.0f}, {0.0f, -60.0f}),
                            "Settings", kButtonFontSize, Parts::Call(root, &MainMenuScreenController::ShowSettings));
        auto& quit =
            Buttons::MakeButton(Parts::Placed(root, "QuitButton", {0.5f, 0.5f}, {560.0f, 120.0f}, {0.0f, -220.0f}),
                                "Quit", kButtonFontSize, Parts::Call(root, &MainMenuScreenController::Quit),
                                Buttons::kSecondaryStyle, {.respondToBackButton = true});
        // A developer's demonstration: there only with the debug read-outs,
        // last, so that the menu has no gap without it.
        GameObject& testPopupButton =
            Parts::Placed(root, "TestPopupButton", {0.5f, 0.5f}, {560.0f, 120.0f}, {0.0f, -380.0f});
        Buttons::MakeButton(testPopupButton, "Test popup", kButtonFontSize,
                            Parts::Call(root, &MainMenuScreenController::ShowTestPopup), Buttons::kSecondaryStyle);
        root.AddComponent<GameTemplate::Utility::DebugReadoutsSwitch>(testPopupButton);
        BuildRecordsPanel(root, 730.0f);
        root.AddComponent<QModules::Buttons::FocusScope>();
        root.AddComponent<MainMenuScreenController>(testPopup, settingsPopup).backButton(&quit);
    });
}

PrefabRef GamePlayScreen(PrefabRef pausePopup) {
    return Engine::MakePrefab("GamePlayScreen", [pausePopup](GameObject& root) {
        // No graphic of its own: presses outside its buttons reach the round.
        Parts::KeepSafe(root);
        auto& menu = Buttons::MakeButton(
            Parts::Placed(root, "MenuButton", {0.0f, 1.0f}, {220.0f, 110.0f}, {24.0f, -24.0f}), "Menu", kButtonFontSize,
            Parts::Call(root, &UI::GamePlayScreenController::Pause), Buttons::kSecondaryStyle,
            {.respondToBackButton = true});
        Buttons::MakeButton(Parts::Placed(root, "RotateLeftButton", {1.0f, 1.0f}, {110.0f, 110.0f}, {-158.0f, -24.0f}),
                            "<", kButtonFontSize, Parts::Call(root, &UI::GamePlayScreenController::LeftButtonPressed),
                            Buttons::kSecondaryStyle);
        Buttons::MakeButton(Parts::Placed(root, "RotateRightButton", {1.0f, 1.0f}, {110.0f, 110.0f}, {-24.0f, -24.0f}),
                            ">", kButtonFontSize, Parts::Call(root, &UI::GamePlayScreenController::RightButtonPressed),
                            Buttons::kSecondaryStyle);
        // Under the two buttons, flush right, clear of the countdown.
        GameObject& rotateHint =
            Parts::Placed(root, "RotateHint", {1.0f, 1.0f}, {246.0f, 56.0f}, {-24.0f, -142.0f});
        Text& rotateHintText = Parts::Label(rotateHint, "tilt the plates", kHintFontSize);
        rotateHintText.color(kHintColor);
        rotateHintText.alignment(Engine::UI::TextAnchor::MiddleRight);
        // The arrows steer the player here: Tab moves the focus, which shows
        // only once asked for, so Space and Return press nothing until then.
        root.AddComponent<QModules::Buttons::FocusScope>(
            QModules::Buttons::FocusScope::Settings{.arrowsMove = false, .focusAtStart = false});
        auto& screen = root.AddComponent<UI::GamePlayScreenController>(pausePopup);
        screen.backButton(&menu);
        screen.rotateHint(&rotateHint);
    });
}

}  // namespace

void InstallConsentPopups() {
    // Both templates are static so that they live on after this function returns. They are built
    // on the first call, and a later call would install the same two again.
    static GameTemplate::Consent::ShellConsentPopupTemplate legalTerms(ConsentPopup(
        {"LegalTermsPopup", "Before you play",
         "Please read and accept our Terms of Service and Privacy Policy to play.", "Accept", nullptr}));
    static GameTemplate::Consent::ShellConsentPopupTemplate personalizedAds(ConsentPopup(
        {"PersonalizedAdsPopup", "Personalised ads",
         "May we and our partners use your data to show you ads that suit you better? You can change this in "
         "Settings, Privacy.",
         "Allow", "Don't allow"}));
    GameTemplate::Consent::InstallConsentPopups(legalTerms, personalizedAds);
}

std::shared_ptr<const GameTemplate::Settings::ApplicationSettings> MakeApplicationSettings() {
    const PrefabRef settings = SettingsPopup(ShowPrivacy);
    auto screens = std::make_shared<const GameTemplate::Settings::UIScreensSettings>(
        GameTemplate::Settings::UIScreensSettings::Definition{
            .rootCanvas = ScreenCanvas("RootCanvas", kRootCanvasOrder),
            .loadingCanvas = ScreenCanvas("LoadingCanvas", kLoadingCanvasOrder),
            .loadingScreen = LoadingScreen(StartGameData().ResultsMinimalDuration()),
            .simpleInfoPopup = SimpleInfoPopup(),
            .simpleYesNoPopup = SimpleYesNoPopup(),
            .popupScreen = PopupScreen(),
            .mainMenuScreen = MainMenuScreen(MainMenuTestPopup(), settings),
            .gamePlayScreen = GamePlayScreen(PausePopup(settings)),
        });
    return std::make_shared<const GameTemplate::Settings::ApplicationSettings>(std::move(screens));
}

}  // namespace Content
