#pragma once
// What a replay holds, decoded: the run's header and its frames.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/FrameSeam.h"
#include "game/player/Autoplay.h"

namespace Replay {

// A value of the settings store that changes how the game plays.
struct StoredValue {
    std::string key;
    std::variant<std::int32_t, float, std::string> value;
    bool operator==(const StoredValue&) const = default;
};

struct DesignerFile {
    std::string path;  // below the resources root, '/' between parts
    std::uint64_t hash = 0;
    bool operator==(const DesignerFile&) const = default;
};

// The render output of a backend that draws (a window, an offscreen
// target), as the screen reads it.
struct ScreenOutput {
    float width = 0.0f;
    float height = 0.0f;
    float pixelDensity = 1.0f;
    bool operator==(const ScreenOutput&) const = default;
};

// Who made the run and how it started: everything a playback needs to
// start the same simulation.
struct RunHeader {
    std::string gameVersion;
    std::vector<DesignerFile> designerData;
    std::string device;
    std::uint8_t orientation = 0;  // Engine::Platform::Orientation
    std::uint32_t seed = 0;
    // A window: frames of wall-clock length and a player's input.
    bool windowed = false;
    bool autoplay = false;
    // Who steers while the autopilot's switch is on (a headless run's always is).
    GameTemplate::Gameplay::Input::Bot bot = GameTemplate::Gameplay::Input::Bot::Autopilot;
    bool parked = false;
    bool debug = false;
    // Frames recorded as "the step" last this long.
    double frameStep = 0.0;
    std::uint32_t stressEnemies = 0;
    std::string scene;  // empty: the game's own first scene
    // The render output at the start when the backend drew frames; none
    // headless without a screenshot.
    std::optional<ScreenOutput> screen;
    std::vector<StoredValue> stored;
    bool operator==(const RunHeader&) const = default;
};

// The state a replay compares once a second.
struct StateCheck {
    std::uint64_t second = 0;
    bool playerPresent = false;
    float playerX = 0.0f;
    float playerY = 0.0f;
    float playerHp = 0.0f;
    std::uint64_t liveEnemies = 0;
    std::uint64_t kills = 0;
    std::uint64_t level = 0;
    std::uint64_t randomState = 0;
    bool operator==(const StateCheck&) const = default;
};

// The popups shown after a frame in which they changed: their names, the
// interface's stack bottom to top, then the game's own popups.
struct PopupMark {
    std::vector<std::string> shown;
    bool operator==(const PopupMark&) const = default;
};

struct RecordedFrame {
    Engine::SeamFrame intake;
    std::optional<StateCheck> check;
    std::optional<PopupMark> popups;
};

// "kills 120, recorded 118": the first value that differs, in the order
// above; none when the checks agree.
[[nodiscard]] std::optional<std::string> FirstDifference(const StateCheck& recorded, const StateCheck& now);

}  // namespace Replay
