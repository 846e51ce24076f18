#pragma once
// DesktopDeviceInfo: the application and device facts of the desktop build.
//
// Product name and version are ProductInfo::Current(). The device
// identifier is a name-based UUID derived from /etc/machine-id, so it is
// stable per machine but does not reveal the machine id itself; without a
// readable machine id it is a random UUID made once per process (the
// analytics user data keeps the identifier of the install, so later runs do
// not depend on it). The screen is what the constructor is given; the
// default is the headless phone screen kHeadlessScreen, 1080 x 2340 pixels
// at 420 dpi. The platform is the desktop's: the kernel's name, release and
// machine, and no vendor identifier.

#include <string>
#include <string_view>

#include "analytics/IDeviceInfo.h"
#include "analytics/ProductInfo.h"

namespace QModules::Analytics {

class DesktopDeviceInfo final : public IDeviceInfo {
public:
    static constexpr ScreenMetrics kHeadlessScreen{1080, 2340, 420.0f};

    explicit DesktopDeviceInfo(ScreenMetrics screen = kHeadlessScreen);

    [[nodiscard]] std::string productName() const override;
    [[nodiscard]] std::string version() const override;
    [[nodiscard]] std::string deviceUniqueIdentifier() const override { return m_deviceId; }
    [[nodiscard]] ScreenMetrics screen() const override { return m_screen; }
    [[nodiscard]] PlatformFacts platform() const override { return m_platform; }

    // The identifier for a machine id: a lower-case UUID text, the same for
    // the same machine id and this product.
    [[nodiscard]] static std::string DeriveDeviceId(std::string_view machineId);

private:
    std::string m_deviceId;
    ScreenMetrics m_screen;
    PlatformFacts m_platform;
};

}  // namespace QModules::Analytics
