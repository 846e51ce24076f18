#include "replay/DesignerData.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "engine/core/Fnv1a.h"

namespace Replay {
namespace {

std::optional<std::uint64_t> HashOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    Engine::Fnv1a hash;
    std::array<char, 4096> chunk{};
    while (stream.read(chunk.data(), chunk.size()) || stream.gcount() > 0) {
        hash.Add({chunk.data(), static_cast<std::size_t>(stream.gcount())});
    }
    return hash.value();
}

}  // namespace

std::vector<DesignerFile> DesignerDataFiles(const std::filesystem::path& root) {
    std::vector<DesignerFile> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        if (const std::optional<std::uint64_t> hash = HashOf(it->path())) {
            files.push_back({std::filesystem::relative(it->path(), root, error).generic_string(), *hash});
        }
    }
    std::ranges::sort(files, {}, &DesignerFile::path);
    return files;
}

}  // namespace Replay
