#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraShaker.h"
#include "game/records/WeaponLevelUp.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using GameTemplate::Scripts::Gameplay::CameraFollow;
using GameTemplate::Scripts::Gameplay::CameraFollowDef;
using GameTemplate::Scripts::Utility::CameraShaker;

// A camera of orthographic size 10 on a 1080 x 2340 portrait screen, which
// sees 10 x 1080 / 2340 = 4.615 units to each side.
class CameraTest : public GameCoreTesting::GameCoreTest {
protected:
    static constexpr float kHalfWidth = 10.0f * 1080.0f / 2340.0f;

    CameraTest() {
        // kHalfWidth repeats the screen size given here and the orthographic size below, so they
        // have to change together.
        Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1080, 2340, 420.0f, std::nullopt});
        camera.AddComponent<Engine::Render::Camera>().orthographicSize(10.0f);
        // The y of 3 and the z of -10 are there to be kept: the follow tests check that only x
        // moves.
        camera.transform().position({0.0f, 3.0f, -10.0f});
    }

    [[nodiscard]] Engine::Scene& scene() { return runtime.scenes().activeScene(); }

    // Member initialisers run before the constructor body, so the camera already exists when the
    // body adds components to it.
    Engine::GameObject& camera = scene().CreateGameObject("Main Camera");
};

class CameraFollowTest : public CameraTest {
protected:
    // Walls whose inner faces are at -innerHalfWidth and +innerHalfWidth;
    // the left one is 3 units wide through its parent's scale.
    void MakeArena(float innerHalfWidth) {
        Engine::GameObject& leftParent = scene().CreateGameObject("LeftWallHolder");
        leftParent.transform().localScale({2.0f, 1.0f, 1.0f});
        Engine::GameObject& left = scene().CreateGameObject("LeftWall", &leftParent.transform());
        left.transform().localScale({1.5f, 40.0f, 1.0f});
        // The wall is 2 x 1.5 = 3 units wide in the world, so its centre lies 1.5 beyond the inner
        // face. With a half width of 10 it spans -13 to -10. Code that read the local scale alone
        // would take it for 1.5 units wide and put the face in the wrong place.
        left.transform().position({-innerHalfWidth - 1.5f, 0.0f, 0.0f});
        Engine::GameObject& right = scene().CreateGameObject("RightWall");
        right.transform().localScale({1.0f, 40.0f, 1.0f});
        right.transform().position({innerHalfWidth + 0.5f, 0.0f, 0.0f});
        follow = &camera.AddComponent<CameraFollow>(CameraFollowDef{&left, &right});
    }

    // The target's y of -7 differs from the camera's 3, so a camera that also followed in y would
    // be noticed.
    [[nodiscard]] float CameraXFor(float targetX) {
        target.transform().position({targetX, -7.0f, 0.0f});
        runtime.Frame();
        return camera.transform().position().x;
    }

    Engine::GameObject& target = scene().CreateGameObject("Player");
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, TheCameraFollowsTheTargetButNeverShowsBeyondTheWalls) {
    MakeArena(10.0f);
    runtime.Frame();
    EXPECT_EQ(camera.transform().position().x, 0.0f) << "without a target the camera stays";

    follow->SetTarget(&target.transform());
    // The camera may go as far as 10 - 4.615 = 5.385 to each side. A target at -5.5 is just past
    // that and is held at -5.385, while one at -5 is inside and is matched exactly.
    const struct {
        float targetX;
        float cameraX;
    } cases[] = {
        {2.0f, 2.0f},
        {100.0f, 10.0f - kHalfWidth},
        {-5.5f, -10.0f + kHalfWidth},
        {-100.0f, -10.0f + kHalfWidth},
        {-5.0f, -5.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CameraXFor(c.targetX), c.cameraX, 1e-4f) << "target at " << c.targetX;
        EXPECT_EQ(camera.transform().position().y, 3.0f);
        EXPECT_EQ(camera.transform().position().z, -10.0f);
    }
    EXPECT_NEAR(10.0f - CameraXFor(100.0f), 4.615f, 1e-3f) << "the view ends at the right wall's inner face";

    // The check before this one left the camera at the right limit. With no target it must stay
    // there although the target object moves to 0.
    follow->SetTarget(nullptr);
    EXPECT_NEAR(CameraXFor(0.0f), 10.0f - kHalfWidth, 1e-4f) << "without a target the camera stays";
}

TEST_F(CameraFollowTest, AnArenaNarrowerThanTheViewStaysCentredWhereverTheTargetIs) {
    MakeArena(3.0f);
    follow->SetTarget(&target.transform());
    for (const float targetX : {0.0f, -2.5f, 2.9f, 100.0f}) {
        EXPECT_NEAR(CameraXFor(targetX), 0.0f, 1e-4f) << "target at " << targetX;
    }
}

TEST_F(CameraFollowTest, TheViewFollowsTheScreenAsItIsResizedOrTurned) {
    MakeArena(10.0f);
    follow->SetTarget(&target.transform());
    EXPECT_NEAR(CameraXFor(100.0f), 10.0f - kHalfWidth, 1e-4f);

    Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{2340, 1080, 420.0f, std::nullopt});
    EXPECT_NEAR(CameraXFor(100.0f), 0.0f, 1e-4f) << "on its side the view (21.7 units a side) holds the whole arena";

    Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1080, 2340, 420.0f, std::nullopt});
    EXPECT_NEAR(CameraXFor(100.0f), 10.0f - kHalfWidth, 1e-4f) << "turned back, it follows again";
    EXPECT_NEAR(CameraXFor(-1.0f), -1.0f, 1e-4f);
}

// The roll (about the camera's own depth axis) that turns `base` with its z
// angle cleared into `rotation`, in degrees; NaN when the two differ in more
// than a roll.
[[nodiscard]] float RollFrom(Quaternion base, Quaternion rotation) {
    const Vector3 angles = base.eulerAngles();
    const Quaternion unrolled = Quaternion::Euler(angles.x, angles.y, 0.0f);
    const Quaternion roll = unrolled.Inverse() * rotation;
    // A pure roll has no x or y part. NaN makes the caller's ASSERT_LE fail, as any ordered
    // comparison with NaN is false.
    if (std::abs(roll.x) > 1e-4f || std::abs(roll.y) > 1e-4f) return std::nanf("");
    // For a roll by an angle a, z is sin(a/2) and w is cos(a/2), so the arc tangent yields half
    // the angle.
    return 2.0f * std::atan2(roll.z, roll.w) * Engine::Mathf::Rad2Deg;
}

[[nodiscard]] bool SameRotation(Quaternion a, Quaternion b) {
    // A quaternion and its negative describe the same rotation, hence the absolute value. The
    // tolerance lets through a difference of about 0.16 degrees.
    return std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1.0f - 1e-6f;
}

class CameraShakerTest : public CameraTest {
protected:
    CameraShakerTest() {
        // Turned before the first frame, so the shaker never runs a frame with any other resting
        // rotation.
        camera.transform().rotation(original);
        shaker.Construct(*gameData);
        runtime.Frame();
    }

    // The roll of 7 is deliberately not zero: restoring the camera has to bring it back, not
    // merely clear the z angle.
    const Quaternion original = Quaternion::Euler(10.0f, 20.0f, 7.0f);
    std::shared_ptr<GameCoreTesting::GameData> gameData =
        MakeGameData({{"_cameraShakeDuration", 0.25}, {"_cameraShakeMagnitude", 30.0}});
    CameraShaker& shaker = camera.AddComponent<CameraShaker>();
};

TEST_F(CameraShakerTest, AShakeRollsTheCameraWithinTheMagnitudeForItsDurationThenRestoresIt) {
    shaker.Shake();
    float largestRoll = 0.0f;
    // Stops at 0.24 s, short of the 0.25 s duration, so the limit is checked while the shake runs.
    // The extra 0.05 s afterwards goes past the end.
    for (double shaken = 0.0; shaken < 0.24; shaken += runtime.clock().frameStep()) {
        const float roll = RollFrom(original, camera.transform().rotation());
        ASSERT_LE(std::abs(roll), 30.0f) << "only the z angle is replaced, within the magnitude";
        largestRoll = std::max(largestRoll, std::abs(roll));
        runtime.Frame();
    }
    EXPECT_GT(largestRoll, 5.0f);
    runtime.RunFor(0.05);
    EXPECT_TRUE(SameRotation(camera.transform().rotation(), original));
}

TEST_F(CameraShakerTest, ALevelUpStopsEveryShakeAtTheNextFrameThoughTheGameIsPaused) {
    gameData = MakeGameData({{"_cameraShakeDuration", 10.0}, {"_cameraShakeMagnitude", 30.0}});
    shaker.Construct(*gameData);
    shaker.Shake();
    Engine::StartRoutine(shaker, shaker.ShakeCamera());
    runtime.Frame();
    ASSERT_FALSE(SameRotation(camera.transform().rotation(), original));

    runtime.clock().timeScale(0.0f);
    QModules::EventsManager::EventBus::singleton().Send(
        QModules::EventsManager::MakeEvent<GameTemplate::Events::Gameplay::WeaponLevelUp>());
    runtime.Frame();
    EXPECT_TRUE(SameRotation(camera.transform().rotation(), original));
    runtime.RunFrames(3);
    EXPECT_TRUE(SameRotation(camera.transform().rotation(), original)) << "no shake goes on";
}

}  // namespace
