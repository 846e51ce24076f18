/*
 * Builds the test screen as one canvas with a backdrop, two texts and the buttons, and collects
 * the parts that AnalyticsTest needs along the way. Button taps are bound to methods of an
 * AnalyticsTest on the canvas object, and that component is added at the very end, once the labels
 * and canvas groups it takes exist. Rows are counted from the top and turned into offsets from the
 * screen's centre.
 */
#include "content/AnalyticsTestScene.h"

#include <string>
#include <string_view>
#include <utility>

#include "analytics/sample/AnalyticsTest.h"
#include "app/utility/EventSystemChecker.h"
#include "buttons/FocusScope.h"
#include "content/GameButtons.h"
#include "content/InterfaceParts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Content {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using QModules::Analytics::AnalyticsTest;

constexpr Color kBackdropColor{0.07f, 0.08f, 0.12f, 1.0f};
constexpr Color kHintColor{0.70f, 0.73f, 0.82f, 1.0f};

constexpr Vector2 kButtonSize{840.0f, 150.0f};
constexpr float kRowSpacing = 190.0f;
// Row 3 gets offset 0. Row 0 lies 3 * 190 = 570 units above it and row 6 as far below, so adding a
// row means moving this centre as well.
constexpr int kCentreRow = 3;
constexpr int kButtonFontSize = 56;
constexpr Vector2 kCentre{0.5f, 0.5f};

// The offset from the screen's centre of the button in `row`, counted from
// the top.
Vector2 RowOffset(int row) { return {0.0f, static_cast<float>(kCentreRow - row) * kRowSpacing}; }

// A button of the column that calls `method` of the screen's AnalyticsTest.
QModules::Buttons::QButtonUI& AddButton(GameObject& parent, GameObject& screen, std::string name, Vector2 anchor,
                                        Vector2 offset, std::string label, void (AnalyticsTest::*method)(),
                                        std::string_view style = GameButtons::kPrimaryStyle) {
    // `parent` decides where the button sits, while `screen` is the object whose AnalyticsTest
    // takes the tap. They differ for the two level reports, which sit inside a group.
    GameObject& object = InterfaceParts::Placed(parent, std::move(name), anchor, kButtonSize, offset);
    return GameButtons::MakeButton(object, std::move(label), kButtonFontSize,
                                   InterfaceParts::Call<AnalyticsTest>(screen, method), style);
}

}  // namespace

void BuildAnalyticsTestScene(Engine::Scene& scene) {
    // The scene runs alone, without the boot scene's event system.
    GameObject& events = scene.CreateGameObject("EventSystem");
    events.AddComponent<Engine::UI::EventSystem>();
    events.AddComponent<GameTemplate::Scripts::Utility::EventSystemChecker>();

    GameObject& canvas = scene.CreateGameObject("AnalyticsTestCanvas");
    InterfaceParts::MakeScreenCanvas(canvas, 0);
    auto& backdrop = InterfaceParts::Stretched(canvas, "Backdrop").AddComponent<Engine::UI::Image>();
    backdrop.color(kBackdropColor);
    // The backdrop covers the whole canvas, so it is kept out of the search for what a press hits.
    backdrop.raycastTarget(false);

    GameObject& title = InterfaceParts::Placed(canvas, "Title", {0.5f, 1.0f}, {1000.0f, 120.0f}, {0, -150});
    InterfaceParts::Label(title, "Analytics test", 72).bold(true);
    GameObject& hint = InterfaceParts::Placed(canvas, "Hint", {0.5f, 1.0f}, {1000.0f, 60.0f}, {0, -270});
    InterfaceParts::Label(hint, "Start the module, then report. Results go to the log.", 36).color(kHintColor);

    AnalyticsTest::Definition definition;
    QModules::Buttons::QButtonUI& start =
        AddButton(canvas, canvas, "Start", kCentre, RowOffset(0), "Start analytics", &AnalyticsTest::StartAnalytics);
    // This group sits on the button itself, so it governs the start button alone.
    definition.startControls = start.gameObject().AddComponent<Engine::UI::CanvasGroup>();

    // The two level reports share one group, spanning rows 1 and 2.
    GameObject& reports = InterfaceParts::Placed(canvas, "LevelReports", kCentre,
                                                 {kButtonSize.x, kButtonSize.y + kRowSpacing},
                                                 (RowOffset(1) + RowOffset(2)) * 0.5f);
    definition.reportControls = reports.AddComponent<Engine::UI::CanvasGroup>();
    // With no offset, the two buttons rest against the group's top and bottom edges and so land on
    // rows 1 and 2. The group is 150 + 190 = 340 high and centred at (380 + 190) / 2 = 285, which
    // puts its edges at 455 and 115. A button 150 high inside them is centred at 380 or 190.
    AddButton(reports, canvas, "LevelStart", {0.5f, 1.0f}, {}, "Report level start", &AnalyticsTest::TrackLevelStart);
    AddButton(reports, canvas, "LevelEnd", {0.5f, 0.0f}, {}, "Report level end", &AnalyticsTest::TrackLevelEnd);

    definition.blockLabel = GameButtons::LabelOf(
        AddButton(canvas, canvas, "Block", kCentre, RowOffset(3), "Block events", &AnalyticsTest::SwitchBlockEvents));
    AddButton(canvas, canvas, "UserData", kCentre, RowOffset(4), "Show all user data", &AnalyticsTest::ShowAllUserData);
    definition.endPointLabel = GameButtons::LabelOf(
        AddButton(canvas, canvas, "EndPoint", kCentre, RowOffset(5), "Endpoint", &AnalyticsTest::SwitchEndPoint));
    AddButton(canvas, canvas, "Quit", kCentre, RowOffset(6), "Quit", &AnalyticsTest::Quit, GameButtons::kDangerStyle);

    canvas.AddComponent<QModules::Buttons::FocusScope>();
    // This must go on the same object that the buttons were given as `screen`. The definition is
    // moved from here, so nothing may read it afterwards.
    canvas.AddComponent<AnalyticsTest>(std::move(definition));
}

}  // namespace Content
