#include "engine/core/Log.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<ILogSink*> sinks;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Info;
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

// Rich-text colour tags ("<color=#367FFE>text</color>") become ANSI colours on
// a terminal and disappear elsewhere, so logs stay readable in files.
std::string ForConsole(std::string_view message, bool colour) {
    std::string out;
    out.reserve(message.size());
    size_t i = 0;
    while (i < message.size()) {
        // An opening tag is 15 characters: 8 for the prefix, 6 digits and the closing bracket at
        // offset 14. The length is tested before that offset is read. Other forms, such as
        // <color=red>, are copied as plain text.
        if (message.compare(i, 8, "<color=#") == 0 && i + 15 <= message.size() && message[i + 14] == '>') {
            if (colour) {
                const auto hex = std::string(message.substr(i + 8, 6));
                const unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
                // Cuts the number into its three bytes: 367FFE gives 54, 127 and 254.
                out += fmt::format("\x1b[38;2;{};{};{}m", (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
            }
            i += 15;
        } else if (message.compare(i, 8, "</color>") == 0) {
            if (colour) out += "\x1b[0m";
            i += 8;
        } else {
            out += message[i++];
        }
    }
    return out;
}

std::string Demangled(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void WriteConsole(const LogRecord& record) {
    static const bool colour = isatty(STDERR_FILENO) != 0;
    std::string text = ForConsole(record.message, colour);
    if (record.level == LogLevel::Exception && record.context != nullptr) {
        text += " (in " + DescribePlace(*record.context) + ")";
    }
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(ToString(record.level).size()), ToString(record.level).data(),
                 text.c_str());
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "unknown";
}

std::string DescribeException(const std::exception& exception) {
    return fmt::format("{}: {}", Demangled(typeid(exception).name()), exception.what());
}

std::string DescribePlace(const Object& context) {
    if (const auto* component = dynamic_cast<const Component*>(&context)) {
        return fmt::format("{} on \"{}\"", Demangled(typeid(*component).name()), component->gameObject().name());
    }
    if (const auto* object = dynamic_cast<const GameObject*>(&context)) return fmt::format("\"{}\"", object->name());
    return Demangled(typeid(context).name());
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    const LogRecord record{level, message, context};
    if (state.consoleEnabled && level >= state.consoleLevel) WriteConsole(record);
    for (ILogSink* sink : state.sinks) sink->Write(record);
}

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Exception(const std::exception& exception, const Object* context) {
    Write(LogLevel::Exception, DescribeException(exception), context);
}

// The content of an exception_ptr can be reached only by rethrowing it, so the pointer must not be
// null. Anything not derived from std::exception has no text to show and gets a fixed message.
void Log::Exception(const std::exception_ptr& exception, const Object* context) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Exception(e, context);
    } catch (...) {
        Write(LogLevel::Exception, "unknown exception", context);
    }
}

void Log::AddSink(ILogSink& sink) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.sinks.push_back(&sink);
}

void Log::RemoveSink(ILogSink& sink) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    // Removes every registration of this sink, and does nothing if there is none.
    std::erase(state.sinks, &sink);
}

void Log::EnableConsole(bool enabled) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.consoleEnabled = enabled;
}

void Log::SetConsoleLevel(LogLevel minimum) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.consoleLevel = minimum;
}

ScopedLogCapture::ScopedLogCapture(bool silenceConsole) : m_silencedConsole(silenceConsole) {
    if (m_silencedConsole) Log::EnableConsole(false);
    Log::AddSink(*this);
}

ScopedLogCapture::~ScopedLogCapture() {
    // Waits for the log's lock, so no Write on this object is still running once it returns.
    Log::RemoveSink(*this);
    if (m_silencedConsole) Log::EnableConsole(true);
}

void ScopedLogCapture::Write(const LogRecord& record) {
    // The text is copied because the record only views the caller's string. The context stays a
    // bare pointer and does not keep its object alive.
    m_lines.push_back({record.level, std::string(record.message), record.context});
}

std::vector<std::string> ScopedLogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const Line& line : m_lines) {
        if (line.level == level) out.push_back(line.message);
    }
    return out;
}

// Compares the whole text, including any module header and colour tags: searching for "load" does
// not find "load failed".
bool ScopedLogCapture::Contains(LogLevel level, std::string_view message) const {
    return std::ranges::any_of(m_lines, [&](const Line& l) { return l.level == level && l.message == message; });
}

}  // namespace Engine
