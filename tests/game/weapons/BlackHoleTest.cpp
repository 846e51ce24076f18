/*
 * Checks how a black hole catches bodies, pulls them to its centre, hurts them there and lets them
 * go. The tests step the runtime frame by frame and read the body's physics state, the recorded
 * hits and the hole's list of caught objects. An entry in that list keeps the gravity scale the
 * body is to get back, so release has to work whether the body leaves, the hole closes or another
 * hole still holds it.
 */
#include <ostream>

#include "tests/game/weapons/RocketFixture.h"

namespace {

using namespace RocketTesting;

// A body 4 units away is drawn in at 5 units per second (5/64 per step):
// after 49 steps it is within 0.2 of the centre and the 50th hurts it, then
// every 64 steps (1 s) while it stays, until the hole closes after 5 s and
// gives the body its gravity back.
TEST_F(RocketTest, ABlackHoleDrawsABodyInHurtsItAtTheCentreAndClosesOnTime) {
    DamageRecorder& body = MakeBody("body", {4, 0, 0}, 0.7f);
    Shooting::BlackHole& hole = OpenHole({0, 0, 0});
    // A weak reference lets the test ask whether the hole still exists after it closes, when the
    // plain reference above may no longer be used.
    const Engine::WeakRef<GameObject> holeObject = &hole.gameObject();

    runtime.Frame();
    EXPECT_EQ(BodyOf(body).gravityScale(), 0.0f) << "caught in the first step";
    // The velocity reads zero although the position changes by 5/64 in this step, so the pull
    // shows in the position alone.
    EXPECT_EQ(BodyOf(body).velocity(), Vector2::zero());
    EXPECT_FLOAT_EQ(BodyOf(body).position().x, 4.0f - 5.0f / 64.0f);
    EXPECT_EQ(BodyOf(body).position().y, 0.0f) << "gravity no longer pulls it";
    // With the frame above this makes 49 steps: 4 - 49 * 5/64 leaves about 0.17, just inside the
    // 0.2 that counts as the centre, and the next step deals the hit.
    runtime.RunFrames(48);
    EXPECT_TRUE(body.hits.empty());
    runtime.Frame();
    ASSERT_EQ(body.hits.size(), 1u) << "hurt as soon as it is at the centre";
    EXPECT_FLOAT_EQ(body.hits[0].value, 50.0f);
    EXPECT_EQ(body.hits[0].direction, Vector2::zero());

    gameData->BlackHoleDamage(65.0f);
    runtime.RunFrames(63);
    EXPECT_EQ(body.hits.size(), 1u);
    runtime.Frame();
    ASSERT_EQ(body.hits.size(), 2u);
    EXPECT_FLOAT_EQ(body.hits[1].value, 65.0f) << "the damage is read at each hit";
    EXPECT_LE(BodyOf(body).position().magnitude(), 1e-5f);

    // Hits at steps 50, 114, 178, 242 and 306 of the hole's 320.
    runtime.RunFrames(320 - 114 - 1);
    // 114 + 205 = 319 steps have run, one short of the hole's 320; the two frames below go past
    // the end.
    EXPECT_TRUE(holeObject) << "open for 5 s";
    EXPECT_EQ(body.hits.size(), 5u);
    runtime.RunFrames(2);
    EXPECT_FALSE(holeObject) << "closed after 5 s";
    EXPECT_FLOAT_EQ(BodyOf(body).gravityScale(), 0.7f);
}

TEST_F(RocketTest, ABodyPushedOutOfReachGetsItsGravityBackInTheSameStep) {
    DamageRecorder& body = MakeBody("body", {3, 0, 0}, 0.7f);
    Shooting::BlackHole& hole = OpenHole({0, 0, 0});
    runtime.Frame();
    ASSERT_EQ(hole.BlackHoleObjects().size(), 1u);

    // Moved by hand from about 2.92 to 7, beyond the hole's reach. A single frame must both drop
    // the entry and restore the gravity.
    BodyOf(body).position({7, 0});
    runtime.Frame();
    EXPECT_FLOAT_EQ(BodyOf(body).gravityScale(), 0.7f);
    EXPECT_TRUE(hole.BlackHoleObjects().empty());
    EXPECT_EQ(BodyOf(body).position().x, 7.0f) << "out of reach, no longer pulled";
}

TEST_F(RocketTest, ABlackHolePullsWhatItCannotHurtAndForgetsWhatIsDestroyed) {
    GameObject& plain = Make("no damageable", {0, 0.1f, 0}, kTargets);
    plain.AddComponent<Engine::CircleCollider2D>(0.5f);
    auto& plainBody = plain.AddComponent<Engine::Rigidbody2D>();
    DamageRecorder& wall = MakeEnemy("no body", {2, 0, 0});
    DamageRecorder& doomed = MakeBody("doomed", {0, -3, 0});
    Shooting::BlackHole& hole = OpenHole({0, 0, 0});

    // The plain body starts 0.1 away and moves about 0.078 per step, so the second step has only
    // 0.022 left to cover. It must stop exactly at the centre, not overshoot it.
    runtime.RunFrames(2);
    EXPECT_EQ(plainBody.position(), Vector2::zero()) << "pulled to the centre";
    EXPECT_EQ(wall.transform().position(), Vector3(2, 0, 0)) << "a collider without a body is left alone";
    EXPECT_TRUE(wall.hits.empty());
    EXPECT_EQ(hole.BlackHoleObjects().size(), 2u);

    Engine::Destroy(doomed.gameObject());
    runtime.RunFrames(2);
    ASSERT_EQ(hole.BlackHoleObjects().size(), 1u);
    // Compares the body's address to make sure that the entry left over is the living body's, not
    // that of the destroyed one.
    EXPECT_EQ(hole.BlackHoleObjects()[0].Body.get(), &plainBody);
}

struct OverlapCase {
    const char* what;
    bool firstClosesFirst;
};

[[maybe_unused]] void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.what; }

class BlackHoleOverlapTest : public RocketTest, public ::testing::WithParamInterface<OverlapCase> {};

// Two holes hold one body: whichever closes first, the body stays without
// gravity while the other holds it and gets its own gravity back at the end.
TEST_P(BlackHoleOverlapTest, ABodyHeldByTwoHolesGetsItsGravityBackFromTheLast) {
    const OverlapCase& c = GetParam();
    DamageRecorder& body = MakeBody("body", {2, 0, 0}, 0.7f);
    Shooting::BlackHole& first = OpenHole({0, 0, 0});
    // The first hole needs this frame to catch the body and set its gravity to 0 before the second
    // opens. Reading the scale off the body would then give the second hole 0 instead of 0.7.
    runtime.Frame();
    Shooting::BlackHole& second = OpenHole({1, 0, 0});
    runtime.Frame();
    ASSERT_EQ(second.BlackHoleObjects().size(), 1u);
    EXPECT_FLOAT_EQ(second.BlackHoleObjects()[0].GravityScale, 0.7f) << "the gravity from before the first hole";

    Engine::Destroy((c.firstClosesFirst ? first : second).gameObject());
    runtime.Frame();
    // Fails if a closing hole hands gravity back without regard to the other holder.
    EXPECT_EQ(BodyOf(body).gravityScale(), 0.0f) << c.what << ": still held";
    Engine::Destroy((c.firstClosesFirst ? second : first).gameObject());
    runtime.Frame();
    EXPECT_FLOAT_EQ(BodyOf(body).gravityScale(), 0.7f) << c.what;
}

// Both orders matter: the older hole caught the body while its scale was still 0.7, the newer one
// when it was already 0, and either may be the last to let go.
INSTANTIATE_TEST_SUITE_P(Cases, BlackHoleOverlapTest,
                         ::testing::Values(OverlapCase{"the older hole closes first", true},
                                           OverlapCase{"the newer hole closes first", false}));

}  // namespace
