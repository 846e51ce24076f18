/*
 * Checks how a camera maps between screen pixels and world units, which camera counts as the main
 * one, and what the screen reports when nothing draws to it. The fixture gives each test its own
 * runtime, and cameras are added to its active scene. The expected numbers rest on the headless
 * screen of 1080 x 2340, so half the visible width is the orthographic size times 1080 / 2340.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using Engine::Vector3;
using Engine::Render::Camera;
using Engine::Render::Screen;

class CameraTest : public ::testing::Test {
protected:
    Camera& MakeCamera(const char* name = "camera") {
        return runtime.scenes().activeScene().CreateGameObject(name).AddComponent<Camera>();
    }
    Engine::Runtime runtime;
};

TEST_F(CameraTest, HeadlessScreenIsAPhoneAndGivesTheDocumentedHalfWidth) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2340);
    EXPECT_FLOAT_EQ(Screen::dpi(), 420.0f);
    EXPECT_EQ(Screen::orientation(), Engine::Render::ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), Engine::Rect(0, 0, 1080, 2340));

    Camera& camera = MakeCamera();
    camera.orthographicSize(10.0f);
    EXPECT_NEAR(camera.orthographicSize() * camera.aspect(), 4.615f, 0.001f);
    EXPECT_THROW(camera.orthographicSize(0.0f), std::invalid_argument);
}

TEST_F(CameraTest, ScreenPointsHaveTheirOriginBottomLeftAndRoundTrip) {
    Camera& camera = MakeCamera();
    camera.orthographicSize(10.0f);
    camera.transform().position({3.0f, -2.0f, -10.0f});
    const float halfWidth = 10.0f * 1080.0f / 2340.0f;

    // The z of a screen point is the distance from the camera: -10 + 10 puts the result on the
    // plane z = 0. Pixel y = 0 is the lower edge, -2 - 10 = -12.
    const Vector3 bottomLeft = camera.ScreenToWorldPoint({0.0f, 0.0f, 10.0f});
    EXPECT_NEAR(bottomLeft.x, 3.0f - halfWidth, 1e-4f);
    EXPECT_NEAR(bottomLeft.y, -12.0f, 1e-4f);
    EXPECT_NEAR(bottomLeft.z, 0.0f, 1e-4f);
    const Vector3 centre = camera.WorldToScreenPoint({3.0f, -2.0f, 0.0f});
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 1170.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);

    // A rolled camera (a shake) still maps both ways consistently.
    for (const float roll : {0.0f, 0.5f, -30.0f}) {
        camera.transform().angle(roll);
        for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{4.5f, 9.0f, 0}, Vector3{-7.0f, 3.0f, 2.0f}}) {
            const Vector3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world));
            EXPECT_NEAR(back.x, world.x, 1e-3f) << roll;
            EXPECT_NEAR(back.y, world.y, 1e-3f) << roll;
            EXPECT_NEAR(back.z, world.z, 1e-3f) << roll;
        }
    }
    // The roll is still -30 from the loop, but a turn about z leaves the viewing direction on +z.
    const auto ray = camera.ScreenPointToRay({540.0f, 1170.0f});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstCreatedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    EXPECT_EQ(Camera::main(), &first);
    // Disabling hands the role to the next camera without costing `first` its place: once enabled
    // again it wins over `second`.
    first.enabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.enabled(true);
    EXPECT_EQ(Camera::main(), &first);
    second.gameObject().SetActive(false);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, SimulatedScreenReplacesTheHeadlessMetricsForThisRuntime) {
    Screen::Simulate(Engine::Render::ScreenMetrics{1080, 2400, 400.0f, Engine::Rect(0, 60, 1080, 2250)});
    EXPECT_EQ(Screen::height(), 2400);
    EXPECT_EQ(Screen::safeArea(), Engine::Rect(0, 60, 1080, 2250));
    // The orientation follows from the shape: 2340 wide by 1080 high reads as landscape.
    Screen::Simulate(Engine::Render::ScreenMetrics{2340, 1080, 420.0f, std::nullopt});
    EXPECT_EQ(Screen::orientation(), Engine::Render::ScreenOrientation::LandscapeLeft);
    // An empty value ends the simulation and brings back the headless height.
    Screen::Simulate(std::nullopt);
    EXPECT_EQ(Screen::height(), 2340);
}

}  // namespace
