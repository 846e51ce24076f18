#pragma once
// IDeviceInfo: what the analytics records read about the application and the
// device they run on.

#include <string>

namespace QModules::Analytics {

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
};

}  // namespace QModules::Analytics
