#pragma once
// Resources: designer assets by resource path. The path "Analytics/Settings"
// is the file <root>/Analytics/Settings.json. The root is the content/
// directory beside the executable unless set otherwise (tests, tools).
//
// Main thread only. A resource path is relative and stays below the root: an
// empty or absolute path, or one with a ".." part, is a DataError.

#include <filesystem>
#include <string_view>

#include "engine/storage/Json.h"

namespace Engine {

class Resources {
public:
    // The parsed asset. DataError naming the file when it is missing,
    // unreadable or not valid JSON.
    [[nodiscard]] static Json Load(std::string_view path);
    [[nodiscard]] static bool Exists(std::string_view path);

    // The file behind a resource path.
    [[nodiscard]] static std::filesystem::path FileOf(std::string_view path);

    [[nodiscard]] static std::filesystem::path Root();
    // An empty path goes back to the directory beside the executable. Turns
    // ReadEachFileOnce off and forgets what it kept.
    static void SetRoot(std::filesystem::path root);

    // From now on each file is read once: a later Load of it returns what
    // the first one read, so that an asset edited while the program runs
    // changes nothing until the next run. A file that could not be loaded
    // is tried again.
    static void ReadEachFileOnce();
};

}  // namespace Engine
