#include "content/RecordsPanel.h"

#include <array>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "content/InterfaceParts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerRecords.h"

namespace Content {
namespace {

namespace Parts = InterfaceParts;
using Engine::GameObject;

constexpr Engine::Vector2 kPanelSize{900.0f, 500.0f};
constexpr float kTitleHeight = 90.0f;
constexpr float kCellHeight = 130.0f;
constexpr int kTitleFontSize = 56;
constexpr int kNameFontSize = 44;
constexpr int kValueFontSize = 72;
constexpr Engine::Color kPanelColor{0.04f, 0.05f, 0.1f, 0.55f};
constexpr Engine::Color kGold{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Engine::Color kNameColor{0.65f, 0.68f, 0.78f, 1.0f};

// A record's name over its value, in one of the grid's two columns.
void Cell(GameObject& panel, int index, const std::string& name, std::string value) {
    const float column = index % 2 == 0 ? 0.0f : 1.0f;
    const float top = kTitleHeight + static_cast<float>(index / 2) * kCellHeight;
    GameObject& cell = Parts::Placed(panel, name, {column, 1.0f}, {kPanelSize.x * 0.5f, kCellHeight}, {0.0f, -top});
    Engine::UI::Text& label = Parts::Label(Parts::Placed(cell, "Name", {0.5f, 1.0f}, {440.0f, 50.0f}), name,
                                           kNameFontSize);
    label.color(kNameColor);
    Parts::Label(Parts::Placed(cell, "Value", {0.5f, 0.0f}, {440.0f, 80.0f}), std::move(value), kValueFontSize)
        .bold(true);
}

}  // namespace

void BuildRecordsPanel(GameObject& screen, float offset) {
    GameObject& panel = Parts::Placed(screen, "Records", {0.5f, 0.5f}, kPanelSize, {0.0f, -offset});
    auto& back = panel.AddComponent<Engine::UI::Image>();
    back.color(kPanelColor);
    back.raycastTarget(false);
    Engine::UI::Text& title =
        Parts::Label(Parts::Placed(panel, "Title", {0.5f, 1.0f}, {kPanelSize.x, kTitleHeight}), "Records",
                     kTitleFontSize);
    title.bold(true);
    title.color(kGold);

    const GameTemplate::Gameplay::Records records = GameTemplate::Gameplay::PlayerRecords::Get();
    if (records.roundsPlayed == 0) {
        Parts::Label(Parts::Placed(panel, "None", {0.5f, 0.5f}, {kPanelSize.x, 200.0f}, {0.0f, -30.0f}),
                     "None yet: play a round!", kNameFontSize)
            .color(kNameColor);
        return;
    }
    const std::array<std::pair<const char*, std::string>, 6> cells{{
        {"Best time", GameTemplate::Gameplay::ClockText(records.bestSeconds)},
        {"Most kills", fmt::format("{}", records.mostKills)},
        {"Highest level", fmt::format("{}", records.highestLevel)},
        {"Victories", fmt::format("{}", records.victories)},
        {"Rounds played", fmt::format("{}", records.roundsPlayed)},
        {"Total kills", fmt::format("{}", records.totalKills)},
    }};
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) Cell(panel, i, cells[i].first, cells[i].second);
}

}  // namespace Content
