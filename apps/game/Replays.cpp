#include "apps/game/Replays.h"

#include <array>
#include <cstdio>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/Resources.h"
#include "replay/DesignerData.h"
#include "replay/ReplayError.h"
#include "replay/ReplayLibrary.h"

namespace App {

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    return stamp.data();
}

Replay::ReplayFile OpenReplay(const std::string& path) {
    Replay::ReplayFile file = Replay::ReplayFile::Open(path);
    Replay::CheckPlayable(file, Q_PRODUCT_VERSION, Replay::DesignerDataFiles(Engine::Resources::Root()));
    return file;
}

void TakeRunShape(const Replay::RunHeader& header, Options& options) {
    options.device = header.device;
    options.orientation = static_cast<Engine::Platform::Orientation>(header.orientation);
    options.seed = header.seed;
    options.seeded = true;
    options.autoplay = header.autoplay;
    options.bot = header.bot;
    options.parked = header.parked;
    options.debug = header.debug;
    options.stress = header.stressEnemies > 0;
    options.enemies = static_cast<int>(header.stressEnemies);
    options.scene.reset();
    if (!header.scene.empty()) options.scene = header.scene;
}

Replay::RunHeader HeaderOf(const Options& options, bool windowed, double frameStep,
                           std::vector<Replay::StoredValue> playValues, std::optional<Replay::ScreenOutput> screen) {
    Replay::RunHeader header;
    header.gameVersion = Q_PRODUCT_VERSION;
    header.designerData = Replay::DesignerDataFiles(Engine::Resources::Root());
    header.device = options.device;
    header.orientation = static_cast<std::uint8_t>(options.orientation);
    header.seed = options.seed;
    header.windowed = windowed;
    header.autoplay = options.autoplay;
    header.bot = options.bot;
    header.parked = options.parked;
    header.debug = options.debug;
    header.frameStep = frameStep;
    header.stressEnemies = options.stress ? static_cast<std::uint32_t>(options.enemies) : 0;
    header.scene = options.scene.value_or("");
    header.screen = screen;
    header.stored = std::move(playValues);
    return header;
}

std::optional<std::filesystem::path> RecordingPath(const Options& options,
                                                   const std::optional<std::filesystem::path>& dataDir) {
    if (options.noRecord) return std::nullopt;
    if (options.record) return std::filesystem::path(*options.record);
    if (!dataDir) return std::nullopt;
    return Replay::ReplayLibrary(*dataDir).NewRecording(LocalStamp());
}

void SaveReplay(Replay::ReplayRecorder* recorder, const std::optional<std::filesystem::path>& dataDir) {
    if (recorder == nullptr) {
        std::fprintf(stderr, "game: this run records no replay, so none was saved\n");
        return;
    }
    const std::filesystem::path target =
        Engine::UnusedPath(dataDir.value_or(std::filesystem::current_path()), "replay-" + LocalStamp(), ".qreplay");
    try {
        recorder->writer().CopyTo(target);
        std::fprintf(stderr, "game: replay saved to %s\n", target.c_str());
        Engine::Log::Info(fmt::format("replay saved to {}", target.string()));
    } catch (const Replay::ReplayError& e) {
        std::fprintf(stderr, "game: %s\n", e.what());
    }
}

}  // namespace App
