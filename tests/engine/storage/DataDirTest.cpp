/*
 * Checks which directory DefaultDataDir picks for the various states of XDG_DATA_HOME, with HOME
 * held at a known value by a scope guard.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/storage/DataDir.h"

namespace {

// Sets or clears an environment variable and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // Copied into a string at once, since the setenv below may invalidate the text getenv
        // points to. An empty m_old means the variable was unset, which the destructor keeps apart
        // from set but empty.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DataDirTest, FollowsXdgDataHomeElseTheHomeDirectory) {
    const struct {
        const char* xdgDataHome;
        const char* expected;
    } cases[] = {
        {"/data/home", "/data/home/Game"},
        {"relative/data", "/home/player/.local/share/Game"},
        {"", "/home/player/.local/share/Game"},
        {nullptr, "/home/player/.local/share/Game"},
    };
    const ScopedEnv home("HOME", "/home/player");
    // Only an absolute path is followed; a relative, empty or unset one falls back to .local/share
    // below HOME.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome != nullptr ? c.xdgDataHome : "unset");
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(Engine::DefaultDataDir("Game"), std::filesystem::path(c.expected));
    }
}

}  // namespace
