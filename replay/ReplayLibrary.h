#pragma once
// ReplayLibrary: where the game keeps its own recordings, one file per run
// in <data dir>/replays/ named run-<stamp>.qreplay, the newest kKept of
// them: a new recording first deletes the oldest beyond kKept - 1. Stamps
// are the caller's (local date and time) and sort in time order.

#include <filesystem>
#include <string_view>

namespace Replay {

class ReplayLibrary {
public:
    static constexpr std::size_t kKept = 10;

    explicit ReplayLibrary(std::filesystem::path dataDir) : m_folder(std::move(dataDir) / "replays") {}

    [[nodiscard]] const std::filesystem::path& folder() const { return m_folder; }
    // The file for a run starting now, which no other run uses; the
    // folder is made and pruned on the way.
    [[nodiscard]] std::filesystem::path NewRecording(std::string_view stamp) const;

private:
    std::filesystem::path m_folder;
};

}  // namespace Replay
