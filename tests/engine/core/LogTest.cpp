#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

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

class Thrower final : public Engine::Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST(LogTest, AnExceptionOnTheConsoleNamesThePlaceItCameFrom) {
    Engine::Runtime runtime;
    runtime.scenes().activeScene().CreateGameObject("Spinner").AddComponent<Thrower>();
    Engine::Log::EnableConsole(true);
    testing::internal::CaptureStderr();
    runtime.RunFrames(2);
    const std::string console = testing::internal::GetCapturedStderr();
    Engine::Log::EnableConsole(false);
    EXPECT_NE(console.find("[exception] std::runtime_error: boom (in "), std::string::npos) << console;
    EXPECT_NE(console.find("Thrower on \"Spinner\")"), std::string::npos) << console;
}

}  // namespace
