#include "tests/replay/ReplayFixtures.h"

namespace ReplayTesting {

using Engine::SeamEvent;
using Engine::SeamEventKind;

Replay::RunHeader SmallHeader() {
    Replay::RunHeader header;
    header.gameVersion = "1.0.0";
    header.designerData = {{"GameData.json", 0x1234}, {"Styles/Popups/Frame.json", 0xabcdef}};
    header.device = "ios-notch";
    header.orientation = 1;
    header.seed = 4'000'000'000u;
    header.windowed = true;
    header.autoplay = true;
    header.bot = GameTemplate::Gameplay::Input::Bot::Human;
    header.debug = true;
    header.frameStep = 1.0 / 60.0;
    header.stressEnemies = 350;
    header.scene = "GamePlayScene";
    header.screen = {540.0f, 1170.0f, 2.0f};
    header.stored = {{"SessionSettings.Victory", std::int32_t{-3}}, {"Volume", 0.5f}, {"Id", std::string("abc")}};
    return header;
}

std::vector<Engine::SeamFrame> SampleFrames() {
    return {
        {0.0, {{SeamEventKind::Key, 15, 1}, {SeamEventKind::Key, 0, 0}}},
        {1.0 / 60.0, {{SeamEventKind::Pointer, 2, -1, 10.5f, 2000.25f}, {SeamEventKind::Pointer, 0, 1ll << 40, 0.0f, 0.0f}}},
        {0.016666667, {{SeamEventKind::Stick, 0, 0, -1.0f, 0.25f}, {SeamEventKind::ApplicationPause, 0, 1}}},
        {0.1 + 0.2, {{SeamEventKind::Screen, 0, 0, 1216.0f, 560.0f, 1.5f}, {SeamEventKind::DeviceTurn}}},
        {3600.5, {{SeamEventKind::Outcome, 1, 2}, {SeamEventKind::Quit}}},
        {1.0 / 60.0, {}},
        {0.0, {}},
    };
}

Replay::StateCheck FakeProbe::Check(std::uint64_t second) {
    Replay::StateCheck check{second, true, 1.5f, -2.0f, 30.0f, 12, ++m_checks, 3, 0xfeedull};
    if (change) change(check);
    return check;
}

}  // namespace ReplayTesting
