/*
 * Checks that the screen takes its size, density and safe area from the device in use, and how
 * these change when the device turns or the picture goes to a smaller output. The device setting
 * lies outside the runtime and would carry over to later tests, so the fixture selects the notched
 * profile before each test and puts the desktop back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/Screen.h"

namespace {

using Engine::Rect;
using Engine::Render::Screen;

class ScreenDeviceTest : public ::testing::Test {
protected:
    ScreenDeviceTest() { Engine::Platform::UseDevice(Engine::Platform::FindDeviceProfile("ios-notch")); }
    ~ScreenDeviceTest() override { Engine::Platform::UseDevice(Engine::Platform::DesktopProfile()); }

    static void ExpectSafeArea(Rect expected) {
        const Rect actual = Screen::safeArea();
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.width, expected.width, 1e-3f);
        EXPECT_NEAR(actual.height, expected.height, 1e-3f);
    }

    Engine::Runtime runtime;
};

TEST_F(ScreenDeviceTest, HeadlessTheScreenIsTheDevicesOwnAndTurnsWithIt) {
    EXPECT_EQ(Screen::width(), 1179);
    EXPECT_EQ(Screen::height(), 2556);
    EXPECT_FLOAT_EQ(Screen::dpi(), 460.0f);
    ExpectSafeArea({0, 102, 1179, 2556 - 102 - 177});

    Engine::Platform::TurnDevice();
    EXPECT_EQ(Screen::width(), 2556);
    EXPECT_EQ(Screen::orientation(), Engine::Render::ScreenOrientation::LandscapeLeft);
    // The border of 177 moves from the far end of the height to the start of the width, while 102
    // stays at the start of y: 2379 x 1077 remain.
    ExpectSafeArea({177, 102, 2556 - 177, 1179 - 102});
}

TEST_F(ScreenDeviceTest, OnASmallerOutputTheBordersAndTheDensityScaleSoTheDeviceKeepsItsInches) {
    // Half the device's pixels, as a window fitted to a display would have.
    auto& render = runtime.System<Engine::Render::RenderSystem>();
    render.UseBackend(Engine::Render::SdlBackend::CreateOffscreen(1179 / 2, 2556 / 2));
    // 1179 / 2 is cut to 589, so the two scales differ slightly: about 0.4996 across and 0.5 down.
    // The density follows the width, giving about 229.8 rather than 230.
    const float scaleX = 589.0f / 1179.0f;
    const float scaleY = 1278.0f / 2556.0f;
    EXPECT_EQ(Screen::width(), 589);
    EXPECT_EQ(Screen::height(), 1278);
    EXPECT_NEAR(Screen::dpi(), 460.0f * scaleX, 1e-3f);
    // The borders of 102 and 177 shrink to 51 and 88.5, which leaves a height of 1138.5.
    ExpectSafeArea({0, 102 * scaleY, 589, 1278 - (102 + 177) * scaleY});
}

TEST_F(ScreenDeviceTest, TheDesktopKeepsTheHeadlessPhoneAndAllOfItSafe) {
    Engine::Platform::UseDevice(Engine::Platform::DesktopProfile());
    EXPECT_EQ(Screen::width(), Screen::kHeadless.width);
    EXPECT_EQ(Screen::height(), Screen::kHeadless.height);
    ExpectSafeArea({0, 0, static_cast<float>(Screen::kHeadless.width), static_cast<float>(Screen::kHeadless.height)});
}

}  // namespace
