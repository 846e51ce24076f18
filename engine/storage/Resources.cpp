#include "engine/storage/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/storage/DataError.h"

namespace Engine {

namespace {

std::optional<std::filesystem::path> s_root;
// What each file held when it was first read; only while reading each once.
std::optional<std::map<std::filesystem::path, Json>> s_firstReads;

std::filesystem::path BesideExecutable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without /proc, the working directory is the best remaining guess.
    return error ? std::filesystem::path("content") : executable.parent_path() / "content";
}

}  // namespace

std::filesystem::path Resources::Root() {
    if (!s_root) s_root = BesideExecutable();
    return *s_root;
}

void Resources::SetRoot(std::filesystem::path root) {
    s_firstReads.reset();
    if (root.empty()) {
        s_root.reset();
    } else {
        s_root = std::move(root);
    }
}

std::filesystem::path Resources::FileOf(std::string_view path) {
    const std::filesystem::path relative(path);
    // Compares whole path components, so "a/../b" is refused while "a..b/c" passes.
    const bool escapes = std::ranges::any_of(relative, [](const std::filesystem::path& part) { return part == ".."; });
    if (path.empty() || relative.is_absolute() || escapes) {
        throw DataError(fmt::format("invalid resource path \"{}\": it must be relative and stay below the content root", path));
    }
    // Appends to the text: replace_extension would turn "Maps/v1.2" into "Maps/v1.json" instead of
    // "Maps/v1.2.json".
    return Root() / (std::string(path) + ".json");
}

bool Resources::Exists(std::string_view path) {
    std::error_code ignored;
    // A file system error counts as absent, but an invalid path still throws from FileOf.
    return std::filesystem::is_regular_file(FileOf(path), ignored);
}

void Resources::ReadEachFileOnce() {
    if (!s_firstReads) s_firstReads.emplace();
}

Json Resources::Load(std::string_view path) {
    const std::filesystem::path file = FileOf(path);
    if (s_firstReads) {
        if (const auto found = s_firstReads->find(file); found != s_firstReads->end()) return found->second;
    }
    if (!Exists(path)) {
        std::error_code ignored;
        const char* what = std::filesystem::exists(file, ignored) ? "not a regular file" : "no file";
        throw DataError(fmt::format("resource \"{}\" not found: {} \"{}\"", path, what, file.string()));
    }
    std::ifstream stream(file, std::ios::binary);
    std::string text;
    if (stream) text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (!stream.is_open() || stream.bad()) {
        throw DataError(fmt::format("resource \"{}\": cannot read \"{}\"", path, file.string()));
    }
    Json asset = ParseJson(text, file.string());
    if (s_firstReads) s_firstReads->emplace(file, asset);
    return asset;
}

}  // namespace Engine
