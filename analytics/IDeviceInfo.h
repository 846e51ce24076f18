#pragma once
// IDeviceInfo: what the analytics records read about the application and the
// device they run on.

#include <cstdint>
#include <string>
#include <string_view>

namespace QModules::Analytics {

enum class DevicePlatform : std::uint8_t { Desktop = 0, Android = 1, Ios = 2 };

// "Desktop", "Android", "iOS".
[[nodiscard]] constexpr std::string_view PlatformName(DevicePlatform platform) {
    switch (platform) {
        case DevicePlatform::Android: return "Android";
        case DevicePlatform::Ios: return "iOS";
        case DevicePlatform::Desktop: break;
    }
    return "Desktop";
}

// What the services are told about the system the application runs on.
struct PlatformFacts {
    DevicePlatform platform = DevicePlatform::Desktop;
    std::string osName;       // "Linux", "Android", "iOS"
    std::string osVersion;    // "14", "17.5", a kernel release
    std::string deviceModel;  // the device's model name
    // The platform's identifier of this device for this application's
    // maker, the backup to the advertising identifier: the IDFV on iOS, the
    // Android ID on Android; empty where the platform has none.
    std::string vendorIdentifier;
};

struct ScreenMetrics {
    int width = 0;   // pixels
    int height = 0;  // pixels
    float dpi = 0.0f;
};

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    [[nodiscard]] virtual std::string productName() const = 0;
    [[nodiscard]] virtual std::string version() const = 0;
    // Stable for one install of the application on one device.
    [[nodiscard]] virtual std::string deviceUniqueIdentifier() const = 0;
    [[nodiscard]] virtual ScreenMetrics screen() const = 0;
    [[nodiscard]] virtual PlatformFacts platform() const = 0;
};

}  // namespace QModules::Analytics
