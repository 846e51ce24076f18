/*
 * Device profiles are looked up by name and compared with the expected screen, insets and
 * platform, and then one is put to use and turned. The device in use and its orientation are
 * shared by the whole process, so the fixture puts the desktop back after each test, and the last
 * test relies on starting from there.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/DeviceProfile.h"

namespace {

using Engine::Platform::DeviceProfile;
using Engine::Platform::FindDeviceProfile;
using Engine::Platform::Insets;
using Engine::Platform::Orientation;
using Engine::Platform::PixelSize;
using Engine::Platform::PlatformKind;

// Each test starts and ends on the desktop held upright.
class DeviceProfileTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has ended the test early, so a device chosen by one test does not
    // leak into the next.
    ~DeviceProfileTest() override { Engine::Platform::UseDevice(Engine::Platform::DesktopProfile()); }
};

TEST_F(DeviceProfileTest, TheShippedDevicesHaveTheirScreensBordersAndPlatforms) {
    struct Case {
        const char* name;
        PixelSize size;
        float dpi;
        Insets portrait;
        PlatformKind kind;
    };
    // The insets read left, right, bottom, top: "ios-notch" upright has 102 at the bottom and 177
    // at the top.
    const Case cases[] = {
        {"android-punch-hole", {1080, 2400}, 420.0f, {0, 0, 48, 96}, PlatformKind::Android},
        {"ios-notch", {1179, 2556}, 460.0f, {0, 0, 102, 177}, PlatformKind::Ios},
        {"tablet", {1600, 2560}, 240.0f, {0, 0, 36, 36}, PlatformKind::Android},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeviceProfile& profile = FindDeviceProfile(c.name);
        EXPECT_TRUE(profile.hasFixedScreen());
        EXPECT_EQ(profile.ScreenSize(Orientation::Portrait), c.size);
        EXPECT_FLOAT_EQ(profile.dpi, c.dpi);
        EXPECT_EQ(profile.InsetsOf(Orientation::Portrait), c.portrait);
        EXPECT_EQ(profile.platform.kind, c.kind);
        EXPECT_FALSE(profile.platform.osVersion.empty());
    }
    // More than a quarter turn of the numbers: the top's 177 moves to the left, but the bottom's
    // 102 stays at the bottom instead of going to the right.
    EXPECT_EQ(FindDeviceProfile("ios-notch").InsetsOf(Orientation::Landscape), (Insets{177, 0, 102, 0}))
        << "the notch on the left, the home indicator below";

    const DeviceProfile& desktop = FindDeviceProfile("desktop");
    // Comparing addresses shows that the lookup returns the entry in the list and not a copy.
    EXPECT_EQ(&desktop, &Engine::Platform::DeviceProfiles().front()) << "the default comes first";
    EXPECT_FALSE(desktop.hasFixedScreen());
    EXPECT_EQ(desktop.platform.kind, PlatformKind::Desktop);
}

TEST_F(DeviceProfileTest, AnUnknownNameIsRefusedWithTheKnownOnes) {
    try {
        static_cast<void>(FindDeviceProfile("flip-phone"));
        // FAIL records the failure and returns without throwing, so the handler below does not
        // catch it.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("\"flip-phone\""), std::string::npos) << message;
        // Walks the list itself, so a newly added profile must appear in the message too.
        for (const DeviceProfile& profile : Engine::Platform::DeviceProfiles()) {
            EXPECT_NE(message.find(profile.name), std::string::npos) << message;
        }
    }
    EXPECT_THROW(static_cast<void>(FindDeviceProfile("")), std::invalid_argument);
}

TEST_F(DeviceProfileTest, TurningSwapsTheScreensSidesAndBackAndUsingADeviceSetsItsPlatform) {
    EXPECT_EQ(Engine::Platform::Current().kind, PlatformKind::Desktop);
    Engine::Platform::UseDevice(FindDeviceProfile("ios-notch"));
    EXPECT_EQ(Engine::Platform::Current().kind, PlatformKind::Ios);
    EXPECT_EQ(Engine::Platform::Current().osVersion, "17.5");
    EXPECT_EQ(Engine::Platform::CurrentOrientation(), Orientation::Portrait);

    Engine::Platform::TurnDevice();
    EXPECT_EQ(Engine::Platform::CurrentOrientation(), Orientation::Landscape);
    EXPECT_EQ(Engine::Platform::CurrentDevice().ScreenSize(Engine::Platform::CurrentOrientation()), (PixelSize{2556, 1179}));
    Engine::Platform::TurnDevice();
    EXPECT_EQ(Engine::Platform::CurrentOrientation(), Orientation::Portrait);

    EXPECT_EQ(Engine::Platform::ParseOrientation("landscape"), Orientation::Landscape);
    EXPECT_EQ(Engine::Platform::ParseOrientation(Engine::Platform::NameOf(Orientation::Portrait)), Orientation::Portrait);
    // An unknown orientation gives an empty optional, whereas an unknown device name throws.
    EXPECT_EQ(Engine::Platform::ParseOrientation("sideways"), std::nullopt);
}

}  // namespace
