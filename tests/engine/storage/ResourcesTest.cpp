#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/storage/DataError.h"
#include "engine/storage/Resources.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Engine::DataError;
using Engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() { Resources::SetRoot(m_dir.Path()); }
    // Without the reset the root would go on naming this test's directory in whichever test runs
    // next. An empty path restores the default root.
    ~ResourcesTest() override { Resources::SetRoot({}); }

    // Creates the parent directories first, since an ofstream does not make them and would fail
    // without a word.
    void Write(const std::string& relative, const std::string& text) const {
        const fs::path file = m_dir.Path() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    [[nodiscard]] const fs::path& Root() const { return m_dir.Path(); }

private:
    Testing::TempDir m_dir;
};

// Gives the message of a failed Load. A successful one yields a fixed text that none of the checks
// accepts.
std::string LoadError(std::string_view path) {
    try {
        static_cast<void>(Resources::Load(path));
    } catch (const DataError& error) {
        return error.what();
    }
    return "no DataError";
}

TEST_F(ResourcesTest, LoadsAssetsByResourcePathKeepingMemberOrder) {
    Write("Analytics/Settings.json", R"({"zeta": 1, "alpha": [true]})");
    Write("User Consent/Settings.json", R"({"a": "b"})");
    EXPECT_TRUE(Resources::Exists("Analytics/Settings"));
    EXPECT_EQ(Resources::Load("Analytics/Settings").dump(), R"({"zeta":1,"alpha":[true]})");
    EXPECT_EQ(Resources::Load("User Consent/Settings").dump(), R"({"a":"b"})");
    EXPECT_FALSE(Resources::Exists("Analytics/Other"));
    EXPECT_FALSE(Resources::Exists("Analytics"));  // a directory is no asset
}

TEST_F(ResourcesTest, MissingAndMalformedAssetsAreErrorsNamingTheFile) {
    const std::string file = (Root() / "Analytics/Settings.json").string();
    EXPECT_EQ(LoadError("Analytics/Settings"), "resource \"Analytics/Settings\" not found: no file \"" + file + "\"");
    const std::filesystem::path folder = Root() / "Styles/Frame.json";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(LoadError("Styles/Frame"),
              "resource \"Styles/Frame\" not found: not a regular file \"" + folder.string() + "\"");

    Write("Analytics/Settings.json", "{\"maxSessionPauseTime\": 300,}");
    EXPECT_EQ(LoadError("Analytics/Settings").rfind(file + ": parse error at line 1, column 29", 0), 0u)
        << LoadError("Analytics/Settings");
}

TEST_F(ResourcesTest, PathsMustStayBelowTheRoot) {
    Write("inside.json", "{}");
    // The last path first goes down one level and then up two, so a check of the beginning alone
    // would miss that it leaves the root.
    for (const char* path : {"", "/etc/passwd", "../inside", "Analytics/../../inside"}) {
        SCOPED_TRACE(path);
        // Even Exists throws here: an invalid path is an error, not just an asset that is absent.
        EXPECT_THROW(static_cast<void>(Resources::Exists(path)), DataError);
        EXPECT_NE(LoadError(path).find("invalid resource path"), std::string::npos);
    }
}

// Designer data edited while the game runs waits for the next start.
TEST_F(ResourcesTest, ReadingEachFileOnceKeepsWhatTheFirstReadFound) {
    Write("GameData.json", R"({"_countdownTime": 120})");
    Resources::ReadEachFileOnce();
    EXPECT_EQ(Resources::Load("GameData").dump(), R"({"_countdownTime":120})");
    Write("GameData.json", R"({"_countdownTime": -10)");
    EXPECT_EQ(Resources::Load("GameData").dump(), R"({"_countdownTime":120})");

    EXPECT_NE(LoadError("Missing").find("not found"), std::string::npos);
    Write("Missing.json", "{}");
    EXPECT_EQ(Resources::Load("Missing").dump(), "{}") << "a file that could not be loaded is tried again";

    Resources::SetRoot(Root());
    EXPECT_NE(LoadError("GameData").find("parse error"), std::string::npos) << "a new root reads afresh";
}

TEST(ResourcesRootTest, DefaultsToContentBesideTheExecutable) {
    Resources::SetRoot({});
    // On Linux /proc/self/exe is a link to the running program, so the default depends on where
    // the program lies and not on the working directory.
    EXPECT_EQ(Resources::Root(), fs::read_symlink("/proc/self/exe").parent_path() / "content");
}

}  // namespace
