/*
 * Checks how rigid bodies move and how they stay in step with transforms, child objects and
 * colliders. The fixture builds balls and runs frames, each advancing physics by one step of 0.02
 * s, so expected positions can be worked out by hand. Setters on a body or transform are followed
 * by frames, and the tests separate what takes effect at once from what waits for the next step.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using namespace Engine;
using PhysicsTesting::PhysicsTest;

using BodyTest = PhysicsTest;

TEST_F(BodyTest, DynamicBodiesFallByTheirGravityScale) {
    // The last argument is the gravity scale: 1 falls normally, 0 stays put.
    Rigidbody2D& falling = MakeBall("falling", {0, 0}, 0.5f, 1.0f);
    Rigidbody2D& floating = MakeBall("floating", {5, 0}, 0.5f, 0.0f);
    falling.transform().position({0, 0, -2});
    Frames(50);
    // Semi-implicit Euler: after n steps y = -g dt^2 n (n + 1) / 2.
    const float expected = -9.81f * 0.02f * 0.02f * 50 * 51 / 2;
    // With n = 50 the sum is 9.81 * 0.0004 * 1275, about 5.003 units down. The continuous formula
    // would give 4.905, well outside the tolerance.
    EXPECT_NEAR(falling.transform().position().y, expected, 1e-3f);
    // Fifty steps of 0.02 s make one second, so the speed equals gravity.
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
    EXPECT_FLOAT_EQ(falling.transform().position().z, -2.0f) << "depth is the game's, not the body's";
    EXPECT_EQ(floating.transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(floating.velocity(), Vector2::zero());
}

TEST_F(BodyTest, ImpulsesActAtOnceAndForcesOverOneStep) {
    Rigidbody2D& body = MakeBall("body", {0, 0});
    body.mass(2.0f);
    body.AddForce({10, 0}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(body.velocity().x, 5.0f) << "impulse / mass, before any step";

    // Clears the impulse's speed so that the force is measured from rest.
    body.velocity(Vector2::zero());
    body.AddForce({10, 0});
    EXPECT_FLOAT_EQ(body.velocity().x, 0.0f);
    Frames(1);
    EXPECT_NEAR(body.velocity().x, 10.0f / 2.0f * 0.02f, 1e-6f);
    Frames(1);
    // A force that stayed on would have doubled the speed to 0.2.
    EXPECT_NEAR(body.velocity().x, 0.1f, 1e-6f) << "a force lasts one step";

    body.bodyType(RigidbodyType2D::Kinematic);
    // If the impulse counted, it would add 100 / 2 = 50 to the speed.
    body.AddForce({100, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 0.1f, 1e-6f) << "only dynamic bodies respond";
}

TEST_F(BodyTest, TransformAndBodyFollowEachOther) {
    Rigidbody2D& body = MakeBall("body", {0, 0});
    Frames(1);
    // First direction: a moved transform carries the body along at the next step.
    body.transform().position({3, 4, 1});
    body.transform().angle(30);
    Frames(1);
    EXPECT_NEAR(body.position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(body.position().y, 4.0f, 1e-5f);
    EXPECT_NEAR(body.rotation(), 30.0f, 1e-3f);

    // Second direction: one step adds 1 * 0.02 to x, giving 3.02, and 90 * 0.02 = 1.8 degrees,
    // giving 31.8.
    body.velocity({1, 0});
    body.angularVelocity(90);
    Frames(1);
    EXPECT_NEAR(body.transform().position().x, 3.02f, 1e-5f);
    EXPECT_NEAR(body.transform().angle(), 31.8f, 1e-2f);

    body.position({-1, -1});
    // The z of 1 set earlier survives, as the body knows just x and y.
    EXPECT_EQ(body.transform().position(), Vector3(-1, -1, 1)) << "the body's position moves the transform at once";
}

TEST_F(BodyTest, ChildrenMoveWithAParentsBodyAndKeepTheirDepth) {
    Rigidbody2D& body = MakeBall("body", {0, 0});
    GameObject& child = Make("child", {0, 0});
    child.transform().SetParent(&body.transform());
    child.transform().localPosition({1, 0, -3});
    // Ten steps at speed 5 lift the parent by 5 * 10 * 0.02 = 1, and the child follows.
    body.velocity({0, 5});
    Frames(10);
    EXPECT_NEAR(child.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(child.transform().position().y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(child.transform().position().z, -3.0f);
}

TEST_F(BodyTest, MovePositionArrivesInTheNextStep) {
    Rigidbody2D& kinematic = MakeBall("kinematic", {0, 0});
    kinematic.bodyType(RigidbodyType2D::Kinematic);
    kinematic.velocity({0, 1});
    Frames(1);
    // The target y of 0.02 is where the first step already left the body, so this move is purely
    // sideways.
    kinematic.MovePosition({5, 0.02f});
    EXPECT_NEAR(kinematic.position().x, 0.0f, 1e-6f) << "nothing moves before the step";
    Frames(1);
    // Further than Box2D lets a body travel in one step (2 units), still there.
    EXPECT_NEAR(kinematic.position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(kinematic.transform().position().x, 5.0f, 1e-5f);
    EXPECT_EQ(kinematic.velocity(), Vector2(0, 1)) << "its own velocity is back";

    Rigidbody2D& dynamic = MakeBall("dynamic", {10, 0});
    // A dynamic body takes the same route, and must not keep the speed that carried it half a unit
    // in one step.
    dynamic.MovePosition({10.5f, 0});
    Frames(1);
    EXPECT_NEAR(dynamic.position().x, 10.5f, 1e-4f);
    EXPECT_EQ(dynamic.velocity(), Vector2::zero());
}

TEST_F(BodyTest, SleepingBodiesWakeWhenGravityOrTheirTransformChanges) {
    Rigidbody2D& body = MakeBall("body", {0, 0});
    // 40 steps are 0.8 s, enough to pass the half second.
    Frames(40);
    ASSERT_TRUE(body.IsSleeping()) << "at rest for more than Box2D's half second";
    body.gravityScale(1.0f);
    Frames(5);
    EXPECT_LT(body.position().y, 0.0f) << "a sleeping body does not hang in the air";

    // Stops the fall so that the body can go to sleep again for the second case.
    body.gravityScale(0.0f);
    body.velocity(Vector2::zero());
    Frames(40);
    ASSERT_TRUE(body.IsSleeping());
    body.transform().position({2, 2});
    Frames(1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(body.position().x, 2.0f, 1e-5f);
}

TEST_F(BodyTest, CollidersJoinTheNearestBodyAndFallBackToStatic) {
    GameObject& root = Make("root", {0, 0});
    auto& ownCollider = root.AddComponent<CircleCollider2D>();
    EXPECT_EQ(ownCollider.attachedRigidbody(), nullptr) << "no body yet: static";
    // The collider was added before its body on purpose: the new body has to adopt colliders that
    // already exist.
    auto& body = root.AddComponent<Rigidbody2D>();
    EXPECT_EQ(ownCollider.attachedRigidbody(), &body) << "a body added later takes the colliders below it";

    GameObject& child = Make("child", {0, 0});
    child.transform().SetParent(&root.transform());
    child.transform().localPosition({2, 0, 0});
    child.transform().localScale({2, 2, 1});
    auto& childCollider = child.AddComponent<BoxCollider2D>(Vector2{1, 1});
    EXPECT_EQ(childCollider.attachedRigidbody(), &body);
    // A unit box under a scale of 2 is 2 by 2, centred on (2, 0): x from 1 to 3 and y from -1 to
    // 1.
    EXPECT_EQ(childCollider.bounds(), Rect::MinMaxRect(1, -1, 3, 1)) << "scaled with its object, placed on the body";

    // Without gravity, five steps at speed 10 raise the body by exactly 1.
    body.gravityScale(0);
    body.velocity({0, 10});
    Frames(5);
    EXPECT_NEAR(childCollider.bounds().center().y, 1.0f, 1e-4f) << "a child collider rides on its body";
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1}), &childCollider);

    body.enabled(false);
    // Disabling the body turns its colliders static instead of removing them, and enabling it
    // takes them back.
    EXPECT_EQ(childCollider.attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1}), &childCollider) << "still in the world, now static";
    body.enabled(true);
    EXPECT_EQ(childCollider.attachedRigidbody(), &body);

    child.transform().localPosition({0, 3, 0});
    Frames(1);
    EXPECT_NEAR(childCollider.bounds().center().x, 0.0f, 1e-4f) << "moving a child collider moves its shape";
    // Measured against the root's current height, because the body may have moved in the same
    // step.
    EXPECT_NEAR(childCollider.bounds().center().y, root.transform().position().y + 3.0f, 1e-3f);
}

TEST_F(BodyTest, DisabledAndInactiveBodiesLeaveTheSimulation) {
    Rigidbody2D& body = MakeBall("body", {0, 0});
    body.gravityScale(1);
    // With gravity on, any simulated step would move the body, so an unchanged position proves it
    // was left out.
    body.gameObject().SetActive(false);
    Frames(5);
    EXPECT_EQ(body.transform().position(), Vector3::zero());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

    body.velocity({3, 0});
    body.gameObject().SetActive(true);
    EXPECT_EQ(body.velocity(), Vector2(3, 0)) << "a velocity set while it had no body is handed over";
    // The body still has speed 3 and gravity, yet it must neither move nor be found by a query.
    body.simulated(false);
    Frames(5);
    EXPECT_EQ(body.transform().position(), Vector3::zero());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    body.simulated(true);
    Frames(1);
    EXPECT_GT(body.transform().position().x, 0.0f);
}

}  // namespace
