#include <cmath>
#include <string>

#include "engine/physics/Barrier2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using namespace Engine;
using PhysicsTesting::PhysicsTest;

constexpr float kInner = 7.5f;  // the walls' inner faces are at -kInner and kInner
constexpr float kFloorTop = -11.0f;
constexpr float kWallTop = 30.0f;
constexpr float kThickness = 3.0f;
constexpr float kRadius = 0.5f;
// Box2D's limit of travel, 2 units per 0.02 s step.
constexpr float kSpeedCap = 100.0f;
// What the solver may leave between touching shapes.
constexpr float kPenetration = 0.005f;
constexpr int kBlocksLayer = 11;

// An arena as the game builds it: two walls and a floor, each as thick as
// three steps of travel, whose inner faces are barriers.
class BarrierTest : public PhysicsTest {
protected:
    void SetUp() override {
        const float wallX = kInner + kThickness * 0.5f;
        const Vector2 wallSize{kThickness, 2.0f * kWallTop};
        Block("left", {-wallX, 0}, wallSize, BarrierFace::Right);
        Block("right", {wallX, 0}, wallSize, BarrierFace::Left);
        Block("floor", {0, kFloorTop - kThickness * 0.5f}, {2.0f * (kInner + kThickness), kThickness},
              BarrierFace::Top);
    }
    void Block(const std::string& name, Vector2 position, Vector2 size, BarrierFace face) {
        MakeWall(name, position, size, kBlocksLayer).gameObject().AddComponent<Barrier2D>(face);
    }
    // How far the ball's circle reaches into the walls or the floor, or
    // beyond them (0 while it is inside the arena).
    static float Outside(const Rigidbody2D& ball) {
        const Vector2 p = ball.position();
        return std::fmax(0.0f, std::fmax(std::fabs(p.x) + kRadius - kInner, kFloorTop - (p.y - kRadius)));
    }
};

TEST_F(BarrierTest, BodiesAtTheSpeedCapStayInTheArenaAtEveryAngle) {
    struct Shot {
        const char* name;
        Vector2 start;
        float degrees;
    };
    const Shot shots[] = {
        {"straight into the right wall", {5.0f, 0.0f}, 0.0f},
        {"straight into the left wall", {-5.0f, 0.0f}, 180.0f},
        {"grazing the right wall", {5.0f, 0.0f}, 10.0f},
        {"into the corner", {4.0f, -7.0f}, -45.0f},
        {"straight down onto the floor", {0.0f, -6.0f}, -90.0f},
        {"steeply down onto the floor", {-2.0f, -5.0f}, -100.0f},
        // Up at the cap it rises far above the walls' tops.
        {"high over the left wall", {-6.0f, 0.0f}, 100.0f},
        {"over the right wall's top", {6.0f, 28.0f}, 30.0f},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        Rigidbody2D& ball = MakeBall("ball", shot.start, kRadius, 1.0f);
        ball.mass(5.0f);
        const float radians = shot.degrees * Mathf::Deg2Rad;
        ball.velocity(Vector2{std::cos(radians), std::sin(radians)} * kSpeedCap);
        float deepest = 0.0f;
        // Long enough to rise, fall back and settle.
        for (int frame = 0; frame < 600; ++frame) {
            Frames(1);
            deepest = std::fmax(deepest, Outside(ball));
        }
        EXPECT_LE(deepest, kPenetration);
        EXPECT_GE(ball.position().y, kFloorTop) << "rests on the floor";
        Destroy(ball.gameObject());
        Frames(1);
    }
}

TEST_F(BarrierTest, ABodyPutBackKeepsItsVelocityAlongTheFace) {
    Rigidbody2D& ball = MakeBall("ball", {6.5f, 5.0f});
    ball.velocity({50.0f, 20.0f});
    Frames(1);
    EXPECT_LE(Outside(ball), kPenetration);
    EXPECT_LE(ball.velocity().x, 0.0f) << "nothing left into the wall";
    EXPECT_NEAR(ball.velocity().y, 20.0f, 1.0f);
}

TEST_F(BarrierTest, OnlyBodiesThatCollideWithTheBarriersLayerAreHeld) {
    constexpr int kGhostLayer = 4;
    Physics2D::IgnoreLayerCollision(kGhostLayer, kBlocksLayer);
    Rigidbody2D& ghost = MakeBall("ghost", {6.0f, 0.0f}, kRadius, 0.0f, kGhostLayer);
    Rigidbody2D& sensor = MakeBall("sensor", {6.0f, 5.0f});
    sensor.GetComponent<Collider2D>()->isTrigger(true);
    Rigidbody2D& resting = MakeBall("resting", {0.0f, kFloorTop + kRadius + kPenetration}, kRadius, 1.0f);
    for (Rigidbody2D* body : {&ghost, &sensor}) body->velocity({kSpeedCap, 0.0f});
    Frames(10);
    EXPECT_GT(ghost.position().x, kInner + kThickness) << "through a wall its layer ignores";
    EXPECT_GT(sensor.position().x, kInner + kThickness) << "triggers are never held";
    EXPECT_NEAR(resting.position().y, kFloorTop + kRadius + kPenetration, kPenetration)
        << "a body resting on the floor stays where the solver keeps it";
}

}  // namespace
