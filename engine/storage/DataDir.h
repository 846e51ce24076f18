#pragma once
// Where an application keeps its own files (the settings store among them).

#include <filesystem>
#include <string_view>

namespace Engine {

// $XDG_DATA_HOME/<appName> when that variable holds an absolute path, else
// $HOME/.local/share/<appName> (the account's home directory when HOME is not
// set). Only computes the path; nothing is created. DataError when no home
// directory can be found.
[[nodiscard]] std::filesystem::path DefaultDataDir(std::string_view appName);

// `folder`/`stem``extension`, or with -2, -3, ... after the stem, the first
// that names no file yet (screenshots, saved replays).
[[nodiscard]] std::filesystem::path UnusedPath(const std::filesystem::path& folder, std::string_view stem,
                                               std::string_view extension);

}  // namespace Engine
