#include "engine/audio/AlsaMessages.h"

#include <dlfcn.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace Engine::Audio {
namespace {

// ALSA's error handler, as alsa/error.h declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

extern "C" void LogAlsaMessage(const char* /*file*/, int /*line*/, const char* function, int /*error*/,
                               const char* format, ...) {
    std::array<char, 512> text{};
    va_list arguments;
    va_start(arguments, format);
    (void)std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    Log::Info(std::string("audio: ALSA: ") + (function != nullptr ? function : "") + ": " + text.data());
}

}  // namespace

void RouteAlsaMessages() {
    static bool routed = false;
    if (routed) return;
    routed = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return;
    const auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) (void)setHandler(&LogAlsaMessage);
}

}  // namespace Engine::Audio
