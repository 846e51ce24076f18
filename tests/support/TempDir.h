#pragma once
// A fresh directory below the system temp dir, removed with everything in it
// when the object goes away. Tests never touch the user's real data dir.

#include <filesystem>

namespace Testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace Testing
