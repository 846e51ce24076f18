/*
 * Keeps the table of devices and finds entries in it by name. The table is built once, on first
 * use, and the lookups return references or a span into it, so their results stay valid while the
 * program runs. The orientation functions test for portrait and treat anything else as landscape.
 */
#include "engine/platform/DeviceProfile.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Engine::Platform {
namespace {

const std::array<DeviceProfile, 4>& Catalogue() {
    // DesktopProfile takes the first entry, so the desktop must stay at the front. A further
    // device needs a larger array size here and in the return type.
    static const std::array<DeviceProfile, 4> profiles{{
        {"desktop", "the plain window, all of it safe", {}, 0.0f, {}, {}, {PlatformKind::Desktop, ""}},
        // Camera punch hole in the status bar, gesture bar at the bottom.
        {"android-punch-hole",
         "tall Android phone with a punch-hole camera, 1080 x 2400 at 420 dpi",
         {1080, 2400},
         420.0f,
         {.left = 0, .right = 0, .bottom = 48, .top = 96},
         {.left = 96, .right = 0, .bottom = 48, .top = 0},
         {PlatformKind::Android, "14"}},
        // Notch at the top, home indicator at the bottom.
        {"ios-notch",
         "iPhone with a notch and a home indicator, 1179 x 2556 at 460 dpi",
         {1179, 2556},
         460.0f,
         {.left = 0, .right = 0, .bottom = 102, .top = 177},
         {.left = 177, .right = 0, .bottom = 102, .top = 0},
         {PlatformKind::Ios, "17.5"}},
        // Status bar at the top, gesture bar at the bottom, whichever way it is held.
        {"tablet",
         "Android tablet, 1600 x 2560 at 240 dpi",
         {1600, 2560},
         240.0f,
         {.left = 0, .right = 0, .bottom = 36, .top = 36},
         {.left = 0, .right = 0, .bottom = 36, .top = 36},
         {PlatformKind::Android, "13"}},
    }};
    return profiles;
}

}  // namespace

Orientation Turned(Orientation orientation) {
    return orientation == Orientation::Portrait ? Orientation::Landscape : Orientation::Portrait;
}

std::string_view NameOf(Orientation orientation) {
    return orientation == Orientation::Portrait ? "portrait" : "landscape";
}

std::optional<Orientation> ParseOrientation(std::string_view name) {
    // Compares with the names NameOf gives, so parsing and naming cannot drift apart. The match is
    // exact: "Portrait" with a capital gives no value.
    for (const Orientation orientation : {Orientation::Portrait, Orientation::Landscape}) {
        if (name == NameOf(orientation)) return orientation;
    }
    return std::nullopt;
}

PixelSize DeviceProfile::ScreenSize(Orientation orientation) const {
    if (orientation == Orientation::Portrait) return portraitSize;
    // An upright 1080 x 2400 becomes 2400 x 1080; the desktop's 0 x 0 stays as it is.
    return {portraitSize.height, portraitSize.width};
}

const Insets& DeviceProfile::InsetsOf(Orientation orientation) const {
    // Both sets are stored because one does not follow from turning the other: the punch-hole
    // phone's 96 moves from top to left, while its 48 stays at the bottom.
    return orientation == Orientation::Portrait ? portrait : landscape;
}

std::span<const DeviceProfile> DeviceProfiles() { return Catalogue(); }

const DeviceProfile& DesktopProfile() { return Catalogue().front(); }

const DeviceProfile& FindDeviceProfile(std::string_view name) {
    const auto& profiles = Catalogue();
    const auto found = std::ranges::find(profiles, name, &DeviceProfile::name);
    if (found != profiles.end()) return *found;
    std::string known;
    for (const DeviceProfile& profile : profiles) {
        if (!known.empty()) known += ", ";
        known += profile.name;
    }
    throw std::invalid_argument("there is no device named \"" + std::string(name) + "\"; known devices: " + known);
}

}  // namespace Engine::Platform
