#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/storage/DataError.h"

namespace Engine {

namespace {

std::filesystem::path HomeDir() {
    // An empty HOME counts as unset; used as it is, it would give a path relative to the working
    // directory.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr) return account->pw_dir;
    throw DataError("cannot find the home directory: HOME is not set and the account has none");
}

}  // namespace

std::filesystem::path DefaultDataDir(std::string_view appName) {
    // The XDG rules say a relative value is to be ignored, not resolved.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr) {
        const std::filesystem::path base(dataHome);
        // An empty value is not absolute either, so it also falls through to the home directory.
        if (base.is_absolute()) return base / appName;
    }
    return HomeDir() / ".local" / "share" / appName;
}

std::filesystem::path UnusedPath(const std::filesystem::path& folder, std::string_view stem, std::string_view extension) {
    const std::string base(stem);
    std::filesystem::path path = folder / (base + std::string(extension));
    for (int n = 2; std::filesystem::exists(path); ++n) path = folder / (base + "-" + std::to_string(n) + std::string(extension));
    return path;
}

}  // namespace Engine
