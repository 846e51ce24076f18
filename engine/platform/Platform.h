#pragma once
// Platform: which kind of device the program runs as, for the few places
// that tell a phone from a desktop (input, the analytics device type, the
// advertising identifier).
//
// A desktop build runs as Desktop unless a device profile says otherwise;
// a real phone port sets its own platform here at start-up. Main thread
// only: set it before the scenes start, read it anywhere after.

#include <cstdint>
#include <string>

namespace Engine::Platform {

enum class PlatformKind : std::uint8_t { Desktop = 0, Android = 1, Ios = 2 };

struct PlatformInfo {
    PlatformKind kind = PlatformKind::Desktop;
    // As the platform reports it ("14", "17.5"); empty on a desktop.
    std::string osVersion;
};

// The platform of this run (Desktop until Use is called).
[[nodiscard]] const PlatformInfo& Current();
void Use(PlatformInfo platform);

[[nodiscard]] bool IsMobile(PlatformKind kind);

}  // namespace Engine::Platform
