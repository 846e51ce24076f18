/*
 * Lets a ball circle a player and checks its path and the damage it deals on the way. Position is
 * compared with the point expected on the circle for the time elapsed, also while the player
 * moves. Damage comes from a check repeated at a fixed interval, so hits are counted against the
 * number of steps run. One check can hurt either of two enemies, which is why the tests add up
 * both recorders.
 */
#include <cmath>

#include "game/weapons/OrbitalBulletBehaviour.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace {

using namespace WeaponsTesting;

class OrbitalBulletTest : public WeaponsTest {
protected:
    // The ball beside the player rather than under it, so that only its own
    // pull keeps it on the circle when the player moves.
    OrbitalBulletBehaviour& MakeBall() {
        // The ball gets the player's transform to circle around; it is created at the origin and
        // takes its place on the orbit once frames run.
        auto& ball = Make("OrbitalBullet", {0, 0, 0}).AddComponent<OrbitalBulletBehaviour>(
            OrbitalBulletBehaviourDef{&player.transform(), LayerMask::Of(kTargets)});
        ball.Construct(*gameData);
        return ball;
    }

    [[nodiscard]] static int HitsOf(const DamageRecorder& a, const DamageRecorder& b) {
        return static_cast<int>(a.hits.size() + b.hits.size());
    }
    [[nodiscard]] static float DamageTo(const DamageRecorder& enemy) {
        float sum = 0.0f;
        for (const DamageRecorder::Hit& hit : enemy.hits) sum += hit.value;
        return sum;
    }

    // Initialised with the fixture, so the player exists before a test calls MakeBall. Its depth
    // of -2 lets the test see that the ball takes over the player's depth.
    GameObject& player = Make("Player", {0, 0, -2});
};

// Defaults: 600 degrees per second on a circle of 2, counter-clockwise.
TEST_F(OrbitalBulletTest, TheBallCirclesThePlayerOnceIn0_6SecondsAndFollowsItWithoutDrifting) {
    OrbitalBulletBehaviour& ball = MakeBall();
    // Angles count counter-clockwise from the player's right: 0 degrees is at center.x + 2, and 90
    // degrees at center.y + 2.
    const auto expectAt = [&](Vector3 center, float degrees) {
        const float radians = degrees * Engine::Mathf::Deg2Rad;
        const Vector3 at = ball.transform().position();
        EXPECT_NEAR(at.x, center.x + 2.0f * std::cos(radians), 1e-3f) << degrees;
        EXPECT_NEAR(at.y, center.y + 2.0f * std::sin(radians), 1e-3f) << degrees;
        EXPECT_NEAR(at.z, center.z, 1e-4f) << degrees;
    };
    Frames(1);
    // It starts on the player's right.
    expectAt({0, 0, -2}, 600.0f * static_cast<float>(kStep));
    // 32 frames in all are 0.5 s, and 600 x 0.5 = 300 degrees.
    Frames(31);
    expectAt({0, 0, -2}, 300.0f);

    // The distance is checked after each move, so an orbit that lagged behind the player or
    // gathered error would fail along the way.
    for (int i = 0; i < 20; ++i) {
        player.transform().Translate({0.4f, 0.15f, 0.0f});
        Frames(1);
        EXPECT_NEAR(Vector3::Distance(ball.transform().position(), player.transform().position()), 2.0f, 1e-4f);
    }
}

TEST_F(OrbitalBulletTest, TheBallHurtsOneEnemyInRangeEveryTenthOfASecondAndGetsUpgradesAtOnce) {
    MakeBall();
    // Always within the orbit's radius of the ball, wherever it is.
    DamageRecorder& upper = MakeEnemy("upper", {0, 0.5f, 0}, kTargets, 1e6f);
    DamageRecorder& lower = MakeEnemy("lower", {0, -0.5f, 0}, kTargets, 1e6f);
    DamageRecorder& far = MakeEnemy("far", {9, 0, 0}, kTargets, 1e6f);

    // 6 steps are 0.094 s, still under 0.1; the seventh makes 0.109 s. The real interval is thus 7
    // steps.
    Frames(6);
    EXPECT_EQ(HitsOf(upper, lower), 0);
    Frames(1);
    EXPECT_EQ(HitsOf(upper, lower), 1) << "the first check once more than 0.1 s has passed";
    // Checks after 7, 14, ... 63 steps of 1/64 s.
    Frames(57);
    EXPECT_EQ(HitsOf(upper, lower), 9);
    for (const DamageRecorder* enemy : {&upper, &lower}) {
        for (const DamageRecorder::Hit& hit : enemy->hits) {
            EXPECT_FLOAT_EQ(hit.value, 3.0f);
            EXPECT_EQ(hit.direction, Vector2::zero());
        }
    }
    EXPECT_TRUE(far.hits.empty());

    gameData->OrbitalWeaponDamage(gameData->OrbitalWeaponDamage() + 2.0f);
    Frames(7);
    EXPECT_EQ(HitsOf(upper, lower), 10);
    // The tenth check falls on step 70 and deals 3 + 2 = 5. Either enemy may have received it, so
    // the sum of both is compared: 27 + 5 = 32.
    EXPECT_FLOAT_EQ(DamageTo(upper) + DamageTo(lower), 9 * 3.0f + 5.0f);
}

TEST_F(OrbitalBulletTest, SomethingOnTheEnemyLayersWithoutHealthIsDestroyedAtTheNextCheck) {
    MakeBall();
    GameObject& stray = Make("StrayProjectile", {0, 0, 0}, kTargets);
    stray.AddComponent<Engine::CircleCollider2D>(0.2f);
    // A weak reference, because the object is expected to be gone when it is looked at again.
    const Engine::WeakRef<GameObject> strayRef(stray);
    Frames(6);
    EXPECT_TRUE(strayRef);
    // The seventh step brings the first check, the same one that would hurt an enemy.
    Frames(1);
    EXPECT_FALSE(strayRef);
}

}  // namespace
