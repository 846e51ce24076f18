/*
 * Checks scenery and screen helpers against worked numbers: how far moving scenery travels, how a
 * picture turns along a direction, and where screen points land in the world. The movers receive
 * their GameData through a direct Construct call and are then driven by the clock. The screen test
 * needs a simulated screen, a camera and synchronised colliders in place before its first query,
 * since the result depends on all three.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/core/IDirectionable.h"
#include "game/presentation/MovingPlatformBehaviour.h"
#include "game/presentation/RotateTowards.h"
#include "game/presentation/ScreenUtilities.h"
#include "game/presentation/ScrollingBackground.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using GameTemplate::Scripts::Utility::ScreenUtilities;

class SceneryTest : public GameCoreTesting::GameCoreTest {
protected:
    [[nodiscard]] GameObject& Make(const char* name, Vector3 position = {}) {
        GameObject& object = runtime.scenes().activeScene().CreateGameObject(name);
        object.transform().position(position);
        return object;
    }

    // Held by the fixture, so the data stays alive while a test runs the components constructed
    // from it.
    std::shared_ptr<GameCoreTesting::GameData> gameData = MakeGameData();
};

TEST_F(SceneryTest, AfterFourSecondsTheBackgroundIsTenUnitsDownAndAPlatformFour) {
    GameObject& background = Make("Background", {1.0f, 3.0f, 10.0f});
    background.AddComponent<GameTemplate::Scripts::Utility::ScrollingBackground>().Construct(*gameData);
    GameObject& platform = Make("Platform", {-2.0f, 0.0f, 5.0f});
    platform.AddComponent<GameTemplate::Scripts::Gameplay::MovingPlatformBehaviour>().Construct(*gameData);
    // The starting heights are read after this frame, so whatever the first frame moves is not
    // counted in the distances.
    runtime.Frame();
    const float backgroundStart = background.transform().position().y;
    const float platformStart = platform.transform().position().y;

    // Two seconds at scale 2 make 4 s of game time, so the 10 and 4 units expected below mean 2.5
    // units a second for the background and 1 for the platform.
    runtime.clock().timeScale(2.0f);
    runtime.RunFor(2.0);
    EXPECT_NEAR(backgroundStart - background.transform().position().y, 10.0f, 1e-3f) << "4 s of game time";
    EXPECT_NEAR(platformStart - platform.transform().position().y, 4.0f, 1e-3f);
    // Compared exactly, because x and z must not be touched at all.
    EXPECT_EQ(background.transform().position().x, 1.0f);
    EXPECT_EQ(background.transform().position().z, 10.0f);
}

// Reports a fixed direction, like a rocket's flight.
class FixedDirection final : public Engine::Component, public GameTemplate::Scripts::Utility::IDirectionable {
public:
    explicit FixedDirection(Vector2 direction) : _direction(direction) {}
    [[nodiscard]] Vector2 GetDirection() override { return _direction; }
    void Set(Vector2 direction) { _direction = direction; }

private:
    Vector2 _direction;
};

TEST_F(SceneryTest, APictureTurnsAlongTheReportedDirectionLessTheOffsetAngle) {
    GameObject& rocket = Make("Rocket");
    auto& direction = rocket.AddComponent<FixedDirection>(Vector2{1.0f, 0.0f});
    GameObject& picture = runtime.scenes().activeScene().CreateGameObject("Picture", &rocket.transform());
    // The def names just the picture. The direction comes from the FixedDirection beside this
    // component on the rocket, which the cases below change.
    auto& rotate = rocket.AddComponent<GameTemplate::Scripts::Utility::RotateTowards>(
        GameTemplate::Scripts::Utility::RotateTowardsDef{&picture.transform()});
    // The angle is the direction's own angle less 90 degrees, as the picture points up when
    // unturned: {1, 0} gives 0 - 90 = -90, {0, -2} gives -90 - 90 = -180 and {0, 1} gives 90 - 90
    // = 0. Length plays no part, and a zero direction counts as angle 0, so it gives -90 as well.
    const struct {
        Vector2 direction;
        float angle;
    } cases[] = {{{1.0f, 0.0f}, -90.0f}, {{0.0f, -2.0f}, -180.0f}, {{0.0f, 0.0f}, -90.0f}, {{0.0f, 1.0f}, 0.0f}};
    for (const auto& c : cases) {
        direction.Set(c.direction);
        rotate.Rotate();
        // Up vectors are compared instead of angles, since -180 and 180 degrees are the same turn.
        const Vector3 expected = Engine::Quaternion::Euler(0.0f, 0.0f, c.angle) * Vector3{0.0f, 1.0f, 0.0f};
        const Vector3 up = picture.transform().up();
        EXPECT_NEAR(up.x, expected.x, 1e-5f) << c.direction.x << ", " << c.direction.y;
        EXPECT_NEAR(up.y, expected.y, 1e-5f) << c.direction.x << ", " << c.direction.y;
    }
    EXPECT_EQ(rocket.transform().up().y, 1.0f) << "only the target turns";

    direction.Set({0.0f, -1.0f});
    runtime.Frame();
    EXPECT_NEAR(picture.transform().up().y, -1.0f, 1e-5f) << "turned every frame";
}

TEST_F(SceneryTest, ScreenPointsMeetTheGroundLayerOrGiveTheOrigin) {
    constexpr int kGround = 13;
    // Both sides are odd, so their integer halves, 540 and 1170, lie half a pixel off the true
    // middle.
    Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1081, 2341, 420.0f, std::nullopt});
    GameObject& camera = Make("Main Camera", {0.0f, 0.0f, -10.0f});
    camera.AddComponent<Engine::Render::Camera>().orthographicSize(10.0f);
    // Ground under the centre and the left edge, but not the top or the right.
    GameObject& ground = Make("Ground", {-2.0f, 0.0f, 0.0f});
    ground.layer(kGround);
    ground.AddComponent<Engine::BoxCollider2D>(Vector2{8.0f, 4.0f});
    // The wall spans x from 3.5 to 5.5 and the ground from -6 to 2, so at the right edge, x about
    // 4.62, a ray can meet just the wall, which the mask leaves out.
    GameObject& wall = Make("Wall", {4.5f, 0.0f, 0.0f});
    wall.AddComponent<Engine::BoxCollider2D>(Vector2{2.0f, 4.0f});
    // No frame runs in this test, so the new positions are handed to physics explicitly before the
    // queries.
    Engine::Physics2D::SyncTransforms();
    const Engine::LayerMask mask = Engine::LayerMask::Of(kGround);
    // 2341 / 2 = 1170 (rounded toward zero) is 0.5 pixels below the middle.
    const float belowMiddle = -0.5f * 10.0f / 1170.5f;
    // The orthographic size is half the view's height, so half the width is 10 * 1081 / 2341,
    // about 4.62. One pixel is 10 / 1170.5 units, which makes the half pixel above about 0.0043.
    const float halfWidth = 10.0f * 1081.0f / 2341.0f;

    const Vector3 centre = ScreenUtilities::GetCenteredWorldPosition(mask);
    EXPECT_NEAR(centre.x, -0.5f * 10.0f / 1170.5f, 1e-4f);
    EXPECT_NEAR(centre.y, belowMiddle, 1e-4f);
    EXPECT_EQ(centre.z, 0.0f);
    const Vector3 left = ScreenUtilities::GetLeftWorldPosition(mask);
    EXPECT_NEAR(left.x, -halfWidth, 1e-3f);
    EXPECT_NEAR(left.y, belowMiddle, 1e-4f);
    // A miss gives exactly zero. That equals a hit at the origin, but this point lies more than 4
    // units away from it.
    EXPECT_EQ(ScreenUtilities::GetRightWorldPosition(mask), Vector3::zero()) << "only a wall of another layer there";
    EXPECT_EQ(ScreenUtilities::GetTopdWorldPosition(mask), Vector3::zero()) << "nothing at the top";
}

}  // namespace
