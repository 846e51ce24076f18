/*
 * Checks what a module logger writes when its traits switch one level off, by capturing the lines
 * and looking for the header and the formatted text.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"

namespace {

// Supplies the header and one compile-time switch per level; only the plain log level is off.
struct TestTraits {
    static constexpr std::string_view HEADER = "<color=#123456>[Test] </color>";
    static constexpr bool kLogEnabled = false;
    static constexpr bool kWarningEnabled = true;
    static constexpr bool kErrorEnabled = true;
    static constexpr bool kExceptionEnabled = true;
};
using TestLog = Engine::ModuleLogger<TestTraits>;

TEST(ModuleLoggerTest, PrefixesMessagesAndDropsDisabledLevels) {
    Engine::ScopedLogCapture capture;
    TestLog::Log("not compiled in");
    TestLog::LogWarning("careful");
    TestLog::LogErrorFormat("{0} of {1}", 3, 4);
    TestLog::LogException(std::invalid_argument("bad"));

    // Four calls leave three lines because the plain one is dropped.
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "<color=#123456>[Test] </color>careful"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "<color=#123456>[Test] </color>3 of 4"));
    // Exceptions carry no header: they are written as they are.
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Exception, "std::invalid_argument: bad"));
}

}  // namespace
