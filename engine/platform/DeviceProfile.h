#pragma once
// DeviceProfile: a device the program can show itself as, so that the
// interface can be tried on phone and tablet screens from a desktop: the
// screen in pixels and its density, the unsafe border of each orientation
// (notch, punch hole, system bars) and the device's platform.
//
// The desktop profile has no screen of its own: the window decides, and all
// of it is safe. A real phone port reads these facts from its platform
// instead and never needs the catalogue.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Platform.h"

namespace Engine::Platform {

enum class Orientation : std::uint8_t { Portrait = 0, Landscape = 1 };

[[nodiscard]] Orientation Turned(Orientation orientation);
// "portrait" or "landscape".
[[nodiscard]] std::string_view NameOf(Orientation orientation);
[[nodiscard]] std::optional<Orientation> ParseOrientation(std::string_view name);

// The unsafe border on each side of the screen as it is held, in pixels.
struct Insets {
    int left = 0;
    int right = 0;
    int bottom = 0;
    int top = 0;

    friend bool operator==(const Insets&, const Insets&) = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct DeviceProfile {
    std::string name;
    std::string description;
    // Held upright; 0 x 0 for the desktop, whose window decides.
    PixelSize portraitSize;
    float dpi = 0.0f;
    Insets portrait;
    // Held on its side with the top of the device (the notch) on the left.
    Insets landscape;
    PlatformInfo platform;

    [[nodiscard]] bool hasFixedScreen() const { return portraitSize.width > 0 && portraitSize.height > 0; }
    // Landscape swaps the sides of the portrait size.
    [[nodiscard]] PixelSize ScreenSize(Orientation orientation) const;
    [[nodiscard]] const Insets& InsetsOf(Orientation orientation) const;
};

// The shipped profiles; the first, "desktop", is the default.
[[nodiscard]] std::span<const DeviceProfile> DeviceProfiles();
[[nodiscard]] const DeviceProfile& DesktopProfile();
// Throws std::invalid_argument naming the known profiles when there is none
// of that name.
[[nodiscard]] const DeviceProfile& FindDeviceProfile(std::string_view name);

}  // namespace Engine::Platform
