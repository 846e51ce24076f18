#pragma once
// The engine log: four levels written to pluggable sinks.
//
// Sinks are borrowed: whoever adds one keeps it alive and removes it before it
// dies (ScopedLogCapture does both). Logging happens on the main thread; a sink
// is never called from two threads at once, but the log itself takes a lock so
// that a worker thread's report is not torn.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace Engine {

class Object;

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2, Exception = 3 };

[[nodiscard]] std::string_view ToString(LogLevel level);

struct LogRecord {
    LogLevel level;
    std::string_view message;
    const Object* context;  // the object the message is about, or nullptr
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    // Writes the exception's type and text as they are: "Type: what()".
    static void Exception(const std::exception& exception, const Object* context = nullptr);
    static void Exception(const std::exception_ptr& exception, const Object* context = nullptr);

    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // The sink stays registered until removed; it must outlive its registration.
    static void AddSink(ILogSink& sink);
    static void RemoveSink(ILogSink& sink);
    // The console sink (stderr) is on unless switched off, e.g. by tests that
    // capture lines and want a quiet run. An exception with a context shows
    // its place there too (DescribePlace).
    static void EnableConsole(bool enabled);
    // The least level the console shows (all by default); sinks get every
    // line whatever it is.
    static void SetConsoleLevel(LogLevel minimum);
};

// Records every line written while it exists, keeping it off the console:
// for tests, and for a step whose logged failures are expected.
class ScopedLogCapture final : public ILogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
        const Object* context;
    };

    explicit ScopedLogCapture(bool silenceConsole = true);
    ~ScopedLogCapture() override;
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    void Write(const LogRecord& record) override;

    [[nodiscard]] const std::vector<Line>& Lines() const { return m_lines; }
    [[nodiscard]] std::vector<std::string> Messages(LogLevel level) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view message) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    bool m_silencedConsole;
};

// Writes the exception's dynamic type name (demangled) and what().
[[nodiscard]] std::string DescribeException(const std::exception& exception);

// Where a logged line happened, for the console: a component's type and its
// object's name ("Game::Timer on \"Timer\""), an object's name. The console
// adds it to every exception that has a context, so that a failure inside a
// frame names the place it came from.
[[nodiscard]] std::string DescribePlace(const Object& context);

// A module logger puts its rich-text header in front of every message and
// compiles a level away when the module's build switch for it is off.
// `Traits` provides: static constexpr std::string_view HEADER and the bools
// kLogEnabled, kWarningEnabled, kErrorEnabled, kExceptionEnabled.
template <class Traits>
class ModuleLogger {
public:
    static void Log(std::string_view message, const Object* context = nullptr) {
        if constexpr (Traits::kLogEnabled) Write(LogLevel::Info, message, context);
    }
    static void LogWarning(std::string_view message, const Object* context = nullptr) {
        if constexpr (Traits::kWarningEnabled) Write(LogLevel::Warning, message, context);
    }
    static void LogError(std::string_view message, const Object* context = nullptr) {
        if constexpr (Traits::kErrorEnabled) Write(LogLevel::Error, message, context);
    }
    static void LogException(const std::exception& exception, const Object* context = nullptr) {
        if constexpr (Traits::kExceptionEnabled) Engine::Log::Exception(exception, context);
    }
    static void LogException(const std::exception_ptr& exception, const Object* context = nullptr) {
        if constexpr (Traits::kExceptionEnabled) Engine::Log::Exception(exception, context);
    }

    template <class... Args>
    static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
        if constexpr (Traits::kLogEnabled) Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...), nullptr);
    }
    template <class... Args>
    static void LogFormat(const Object* context, fmt::format_string<Args...> format, Args&&... args) {
        if constexpr (Traits::kLogEnabled) Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...), context);
    }
    template <class... Args>
    static void LogWarningFormat(fmt::format_string<Args...> format, Args&&... args) {
        if constexpr (Traits::kWarningEnabled) Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...), nullptr);
    }
    template <class... Args>
    static void LogWarningFormat(const Object* context, fmt::format_string<Args...> format, Args&&... args) {
        if constexpr (Traits::kWarningEnabled) Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...), context);
    }
    template <class... Args>
    static void LogErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
        if constexpr (Traits::kErrorEnabled) Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...), nullptr);
    }
    template <class... Args>
    static void LogErrorFormat(const Object* context, fmt::format_string<Args...> format, Args&&... args) {
        if constexpr (Traits::kErrorEnabled) Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...), context);
    }

private:
    static void Write(LogLevel level, std::string_view message, const Object* context) {
        std::string line;
        line.reserve(Traits::HEADER.size() + message.size());
        line.append(Traits::HEADER).append(message);
        Engine::Log::Write(level, line, context);
    }
};

}  // namespace Engine
