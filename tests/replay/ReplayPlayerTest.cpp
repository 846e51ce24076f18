#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "tests/replay/ReplayFixtures.h"
#include "tests/support/TempDir.h"

namespace {

using ReplayTesting::FakeProbe;

// Frames of a quarter second: a state check every fourth frame.
constexpr double kStep = 0.25;
constexpr int kFrames = 12;

class OutcomeReporter final : public Engine::Component {
public:
    void Update() override {
        if (Engine::Time::frameCount() == 3) Engine::Runtime::Current().seam().ReportOutcome(5, 0);
    }
};

// Records kFrames frames; `during` runs before each frame with its number.
std::filesystem::path Record(const Testing::TempDir& dir, FakeProbe& probe, bool reportOutcome = false,
                             const std::function<void(int)>& during = {}) {
    const std::filesystem::path path = dir.Path() / "run.qreplay";
    Engine::Runtime runtime{Engine::Runtime::Options{Engine::Clock::Mode::Virtual, kStep, 1}};
    if (reportOutcome) runtime.scenes().activeScene().CreateGameObject("reporter").AddComponent<OutcomeReporter>();
    Replay::RunHeader header = ReplayTesting::SmallHeader();
    header.frameStep = kStep;
    Replay::ReplayRecorder recorder(std::make_unique<Replay::ReplayWriter>(path, header), probe);
    runtime.seam().observer(&recorder);
    for (int frame = 1; frame <= kFrames; ++frame) {
        if (during) during(frame);
        runtime.Frame();
    }
    runtime.seam().observer(nullptr);
    return path;
}

struct Played {
    std::optional<std::string> divergence;
    std::uint64_t frames = 0;
};

Played Play(const std::filesystem::path& path, FakeProbe& probe, const std::function<void(int)>& during = {}) {
    const Replay::ReplayFile file = Replay::ReplayFile::Open(path);
    Engine::Runtime runtime;
    Replay::ReplayPlayer player(file, probe);
    runtime.seam().feed(&player);
    runtime.seam().observer(&player);
    for (int frame = 1; !player.finished(); ++frame) {
        if (during) during(frame);
        runtime.Frame();
    }
    runtime.seam().feed(nullptr);
    runtime.seam().observer(nullptr);
    return {player.divergence(), player.framesPlayed()};
}

TEST(ReplayPlayerTest, ARunPlaysBackToItsEndWithEveryCheckAgreeing) {
    const Testing::TempDir dir;
    FakeProbe recording, playing;
    const std::filesystem::path path = Record(dir, recording);
    const Played played = Play(path, playing);
    EXPECT_EQ(played.divergence, std::nullopt);
    EXPECT_EQ(played.frames, static_cast<std::uint64_t>(kFrames));
}

TEST(ReplayPlayerTest, TheFirstMismatchStopsThePlaybackAndSaysWhereAndWhat) {
    const Testing::TempDir dir;
    struct Case {
        const char* what;
        std::function<void(Replay::StateCheck&)> change;
        std::string divergence;
    };
    const Case cases[] = {
        // Checks fall on frames 1, 4, 8 and 12 (seconds 0 to 3).
        {"kills from the third check on", [](Replay::StateCheck& c) { if (c.kills >= 3) c.kills += 90; },
         "replay diverged at frame 8 (second 2): kills 93, recorded 3"},
        {"the player's position", [](Replay::StateCheck& c) { if (c.second == 1) c.playerX = 1.5000001f; },
         "replay diverged at frame 4 (second 1): player position (1.5000001, -2), recorded (1.5, -2)"},
        {"the random state", [](Replay::StateCheck& c) { c.randomState = 1; },
         "replay diverged at frame 1 (second 0): random number generator state 0000000000000001, recorded "
         "000000000000feed"},
    };
    for (const Case& c : cases) {
        FakeProbe recording, playing;
        playing.change = c.change;
        const Played played = Play(Record(dir, recording), playing);
        EXPECT_EQ(played.divergence, c.divergence) << c.what;
    }
}

TEST(ReplayPlayerTest, PopupsAndAwaitedOutcomesMustFallOnTheirRecordedFrames) {
    const Testing::TempDir dir;
    FakeProbe recording, playing;
    const auto pauseAt = [](FakeProbe& probe, int at) {
        return [&probe, at](int frame) { probe.popups.shown = frame >= at ? std::vector<std::string>{"PausePopup"} : std::vector<std::string>{}; };
    };
    const std::filesystem::path path = Record(dir, recording, false, pauseAt(recording, 6));
    EXPECT_EQ(Play(path, playing, pauseAt(playing, 7)).divergence,
              "replay diverged at frame 6 (second 1): popups unchanged, recorded [PausePopup]");

    FakeProbe again, unasked;
    EXPECT_EQ(Play(Record(dir, again, true), unasked).divergence,
              "replay diverged at frame 3 (second 0): awaited outcome 5 was recorded but not waited for");
}

}  // namespace
