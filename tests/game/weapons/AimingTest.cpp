/*
 * Checks which enemy a gun picks and when it fires. Each test places enemies, and walls where
 * needed, through the fixture, gives the gun's aiming a range and a target mask, advances frames
 * and then reads the recorded launches. The table of cases judges a single shot by its direction,
 * while the other tests judge a series of shots by direction or by time.
 */
#include <optional>
#include <ostream>

#include "tests/game/weapons/WeaponsFixture.h"

namespace {

using namespace WeaponsTesting;

struct Placed {
    const char* name;
    Vector3 position;
};
struct Block {
    Vector2 position;
    Vector2 size;
};
struct AimCase {
    const char* what;
    float range;
    std::vector<Placed> enemies;
    std::vector<Block> blocks;
    // Where the shot must point, as seen from a gun at the origin; nullopt means that no shot may
    // be fired.
    std::optional<Vector3> expectedTarget;
};

// Failures name the case.
[[maybe_unused]] void PrintTo(const AimCase& c, std::ostream* os) { *os << c.what; }

class AimingTest : public WeaponsTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimingTest, ShootsAtTheNearestSuitableTarget) {
    const AimCase& c = GetParam();
    for (const Placed& enemy : c.enemies) MakeEnemy(enemy.name, enemy.position);
    for (const Block& block : c.blocks) MakeBlock(block.position, block.size);
    Gun gun = MakeGun({0, 0, 0});
    gun.aiming.SetData(c.range, LayerMask::Of(kTargets));
    Frames(1);

    if (!c.expectedTarget) {
        EXPECT_TRUE(launches.empty()) << c.what;
        EXPECT_TRUE(gun.fire.CanShoot()) << "no shot keeps the cooldown expired";
        return;
    }
    ASSERT_EQ(launches.size(), 1u) << c.what;
    // The gun stands at the origin, so the target's position divided by its length is the expected
    // unit direction: {0, 5, -8} has length 9.43 and gives about (0, 0.53, -0.85). A target placed
    // exactly at the origin would divide by zero here.
    const Vector3 expected = *c.expectedTarget / c.expectedTarget->magnitude();
    const Vector3 direction = launches[0].data.Direction;
    EXPECT_NEAR(direction.x, expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(direction.y, expected.y, 1e-5f) << c.what;
    EXPECT_NEAR(direction.z, expected.z, 1e-5f) << c.what;
    EXPECT_FALSE(gun.fire.CanShoot());
}

// Each wall stands between the origin and one target used below: this one before (3, 0), the next
// before (0, 6).
const Block kWallRight{{1.5f, 0.0f}, {0.2f, 2.0f}};
const Block kWallUp{{0.0f, 3.0f}, {2.0f, 0.2f}};

// In the first depth case the deep enemy is only 5 away on the plane but 9.43 with depth, so the
// one at 6 wins; ignoring depth would reverse the choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, AimingTest,
    ::testing::Values(
        AimCase{"the nearest in range wins", 10.0f, {{"up", {0, 4, 0}}, {"right", {3, 0, 0}}, {"left", {-7, 0, 0}}},
                {}, Vector3{3, 0, 0}},
        AimCase{"a target exactly at the range is out of it", 10.0f, {{"far", {10, 0, 0}}}, {}, std::nullopt},
        AimCase{"depth counts in the distance", 10.0f, {{"right", {6, 0, 0}}, {"deep", {0, 5, -8}}}, {},
                Vector3{6, 0, 0}},
        AimCase{"the deep one is shot straight at, depth included", 10.0f, {{"deep", {0, 5, -8}}}, {},
                Vector3{0, 5, -8}},
        AimCase{"a hidden target gives way to a visible one", 10.0f, {{"hidden", {3, 0, 0}}, {"seen", {0, 6, 0}}},
                {kWallRight}, Vector3{0, 6, 0}},
        AimCase{"with every target hidden the nearest is shot", 10.0f,
                {{"hidden", {3, 0, 0}}, {"also hidden", {0, 6, 0}}}, {kWallRight, kWallUp}, Vector3{3, 0, 0}},
        AimCase{"without a range only what covers the shooter counts", 0.0f,
                {{"near", {3, 0, 0}}, {"touching", {0.3f, 0, 0}}}, {}, Vector3{0.3f, 0, 0}}));

TEST_F(WeaponsTest, ATargetTheShotInFlightWillKillIsSkippedByTheNextShot) {
    // The nearer one has 3 HP, the enemies' bullet damage is 5; the
    // bullets are too slow to land before the next shots.
    UseData(Engine::ParseJson(R"({"_playerData": {"_shootingData": {"_bulletSpeed": 1}}})", "patch"));
    MakeEnemy("doomed", {2, 0, 0}, kTargets, 3.0f);
    MakeEnemy("other", {0, 4, 0});
    Gun gun = MakeGun({0, 0, 0});
    gun.aiming.SetData(10.0f, LayerMask::Of(kTargets));
    // Shots come 8 frames apart, so 17 frames hold exactly three, at frames 1, 9 and 17. At speed
    // 1 a bullet covers about 0.25 units in that time, far short of the doomed enemy at 2.
    Frames(17);

    ASSERT_EQ(launches.size(), 3u);
    // The doomed enemy lies on the x axis and the other on the y axis, so one component close to 1
    // tells which of them was shot at.
    EXPECT_NEAR(launches[0].data.Direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(launches[1].data.Direction.y, 1.0f, 1e-5f) << "the doomed target is skipped";
    EXPECT_NEAR(launches[2].data.Direction.x, 1.0f, 1e-5f) << "and remembered only until the next shot";
}

TEST_F(WeaponsTest, ShotsFollowTheCooldownAndTheFirstComesAsSoonAsATargetAppears) {
    Gun gun = MakeGun({0, 0, 0});
    gun.aiming.SetData(10.0f, LayerMask::Of(kTargets));
    Frames(20);
    ASSERT_TRUE(launches.empty());

    MakeEnemy("target", {3, 0, 0});
    Frames(1);
    ASSERT_EQ(launches.size(), 1u) << "the expired cooldown lets the gun fire at once";
    // Twenty frames passed without a target, so the shot belongs to frame 21. The 32 frames that
    // follow add four shots at 8 frames each, five in all.
    EXPECT_FLOAT_EQ(launches[0].time, 21.0f * static_cast<float>(kStep));
    Frames(32);
    ASSERT_EQ(launches.size(), 5u);
    for (size_t i = 1; i < launches.size(); ++i) {
        EXPECT_FLOAT_EQ(launches[i].time - launches[i - 1].time, 0.125f) << "shot " << i;
    }
}

}  // namespace
