#include "replay/ReplayLibrary.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/storage/DataDir.h"

namespace Replay {
namespace {

constexpr std::string_view kPrefix = "run";
constexpr std::string_view kExtension = ".qreplay";

}  // namespace

std::filesystem::path ReplayLibrary::NewRecording(std::string_view stamp) const {
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    std::vector<std::filesystem::path> recordings;
    for (auto it = std::filesystem::directory_iterator(m_folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(std::string(kPrefix) + "-") && name.ends_with(kExtension)) recordings.push_back(it->path());
    }
    std::ranges::sort(recordings);
    while (recordings.size() >= kKept) {
        std::filesystem::remove(recordings.front(), error);
        recordings.erase(recordings.begin());
    }
    return Engine::UnusedPath(m_folder, fmt::format("{}-{}", kPrefix, stamp), kExtension);
}

}  // namespace Replay
