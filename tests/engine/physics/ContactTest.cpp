/*
 * Checks which collision and trigger callbacks arrive, in what order and with what data. Journal
 * components on the objects append one line per callback to a list shared through the fixture, and
 * tests compare that list after running frames; other helpers keep the first collision's details
 * or run an action on enter. The cases cover layer filtering, triggers, kinematic bodies, and
 * objects changed or destroyed while they touch.
 */
#include <functional>

#include <gmock/gmock.h>
#include <stdexcept>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using namespace Engine;
using PhysicsTesting::ContactJournal;
using PhysicsTesting::Journal;
using PhysicsTesting::PhysicsTest;
using ::testing::UnorderedElementsAre;

// Runs an action on every collision or trigger enter.
class OnEnter : public Component {
public:
    using Action = std::function<void(OnEnter& self, Collider2D& other)>;
    // The action receives this component and the other side's collider, so one handler can act on
    // either object, for solid contacts and triggers alike.
    explicit OnEnter(Action action) : m_action(std::move(action)) {}

protected:
    void OnCollisionEnter2D(const Collision2D& collision) override { m_action(*this, collision.collider()); }
    void OnTriggerEnter2D(Collider2D& other) override { m_action(*this, other); }

private:
    Action m_action;
};

// Keeps what the first collision enter said.
class CollisionProbe : public Component {
public:
    // Counts each enter, while the fields below keep the values of the first.
    int enters = 0;
    const Collider2D* collider = nullptr;
    const Collider2D* otherCollider = nullptr;
    const Rigidbody2D* rigidbody = nullptr;
    const Rigidbody2D* otherRigidbody = nullptr;
    std::vector<ContactPoint2D> contacts;
    Vector2 relativeVelocity;

protected:
    void OnCollisionEnter2D(const Collision2D& collision) override {
        // The post-increment lets the first call through and still counts later ones.
        if (enters++ > 0) return;
        collider = &collision.collider();
        otherCollider = &collision.otherCollider();
        rigidbody = collision.rigidbody();
        otherRigidbody = collision.otherRigidbody();
        // Copied into an own vector, so the points can be read after the callback has returned.
        contacts.assign(collision.contacts().begin(), collision.contacts().end());
        relativeVelocity = collision.relativeVelocity();
    }
};

class ContactTest : public PhysicsTest {
protected:
    // A static floor whose top is at y = -0.5.
    BoxCollider2D& MakeGround(int layer = 0) {
        // Centred at y = -1 with height 1, so it spans -1.5 to -0.5, and a ball of radius 0.5
        // rests at y = 0.
        BoxCollider2D& ground = MakeWall("ground", {0, -1}, {20, 1}, layer);
        ground.gameObject().AddComponent<ContactJournal>(journal);
        return ground;
    }
    // Unlike a plain MakeBall, this one always falls and writes to the shared journal.
    Rigidbody2D& DropBall(const std::string& name, Vector2 position, int layer = 0) {
        Rigidbody2D& ball = MakeBall(name, position, 0.5f, 1.0f, layer);
        ball.gameObject().AddComponent<ContactJournal>(journal);
        return ball;
    }

    Journal journal;
};

TEST_F(ContactTest, CollisionsTellBothSidesWhatTheyMet) {
    auto& groundProbe = MakeGround().gameObject().AddComponent<CollisionProbe>();
    // Created after the ground, which is why the ground's line comes first in the journal.
    Rigidbody2D& ball = DropBall("ball", {0, 1});
    auto& ballProbe = ball.gameObject().AddComponent<CollisionProbe>();
    Frames(60);
    EXPECT_EQ(journal, (Journal{"ground enter ball", "ball enter ground"}))
        << "once each, the side created first first, and no exit while it rests";
    EXPECT_NEAR(ball.position().y, 0.0f, 0.02f);

    ASSERT_EQ(ballProbe.enters, 1);
    // collider and rigidbody describe the object met, while otherCollider and otherRigidbody
    // describe the probe's own side. The ball's rigidbody is null because the ground has no body.
    EXPECT_EQ(ballProbe.collider, groundProbe.GetComponent<Collider2D>());
    EXPECT_EQ(ballProbe.otherCollider, ball.GetComponent<Collider2D>());
    EXPECT_EQ(ballProbe.rigidbody, nullptr);
    EXPECT_EQ(ballProbe.otherRigidbody, &ball);
    ASSERT_EQ(ballProbe.contacts.size(), 1u);
    EXPECT_NEAR(ballProbe.contacts[0].point.y, -0.5f, 0.02f);
    EXPECT_NEAR(ballProbe.contacts[0].normal.y, 1.0f, 1e-4f) << "from the ground towards the ball";
    // A fall of 1 unit ends at about sqrt(2 * 9.81) = 4.4. The ball sees the ground approach with
    // positive y, and the ground sees the opposite sign.
    EXPECT_GT(ballProbe.relativeVelocity.y, 4.0f) << "the ground comes up at the falling ball";

    ASSERT_EQ(groundProbe.enters, 1);
    EXPECT_EQ(groundProbe.rigidbody, &ball);
    EXPECT_NEAR(groundProbe.contacts[0].normal.y, -1.0f, 1e-4f);
    EXPECT_LT(groundProbe.relativeVelocity.y, -4.0f);
}

TEST_F(ContactTest, TheLayerMatrixAppliesToExistingContactsAtOnce) {
    MakeGround(8);
    Rigidbody2D& ball = DropBall("ball", {0, 0.5f}, 9);
    // 80 steps are 1.6 s: roughly 0.3 s of falling, then time enough to fall asleep.
    Frames(80);
    ASSERT_EQ(journal, (Journal{"ground enter ball", "ball enter ground"}));
    ASSERT_TRUE(ball.IsSleeping());

    Physics2D::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, since the setting holds for the pair in either order.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Frames(1);
    EXPECT_EQ(journal, (Journal{"ground enter ball", "ball enter ground", "ground exit ball", "ball exit ground"}));
    Frames(30);
    // About 0.6 s of free fall is some 1.8 units, which a ball still asleep would not cover.
    EXPECT_LT(ball.position().y, -1.5f) << "it fell through the floor it slept on";

    journal.clear();
    // Its lowest point is -0.55, slightly inside the floor, and it has no gravity. The overlap is
    // there from the start, so the layer rules alone decide whether it is reported.
    Rigidbody2D& resting = MakeBall("resting", {3, -0.05f}, 0.5f, 0.0f, 9);
    resting.gameObject().AddComponent<ContactJournal>(journal);
    Frames(40);
    EXPECT_TRUE(journal.empty()) << "ignored pairs never touch";
    resting.gameObject().layer(0);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"ground enter resting", "resting enter ground"})) << "a new layer counts at once";
    resting.gameObject().layer(9);
    Frames(40);
    // Drops the entries written by the switch back to layer 9, so just the re-enabled pair is
    // compared.
    journal.clear();
    Physics2D::IgnoreLayerCollision(8, 9, false);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"ground enter resting", "resting enter ground"})) << "the pair may touch again";

    // 32 and -1 lie just outside the accepted layer numbers.
    EXPECT_THROW(Physics2D::IgnoreLayerCollision(32, 0), std::out_of_range);
    EXPECT_THROW((void)Physics2D::GetIgnoreLayerCollision(0, -1), std::out_of_range);
}

TEST_F(ContactTest, ATriggerIsEnteredOnceAndLeftOnce) {
    BoxCollider2D& zone = MakeWall("zone", {0, 0}, {2, 2});
    zone.isTrigger(true);
    zone.gameObject().AddComponent<ContactJournal>(journal);
    // Three fixtures (a box and two circles) pass through the zone.
    GameObject& runnerObject = Make("runner", {-4, 0});
    auto& capsule = runnerObject.AddComponent<CapsuleCollider2D>(Vector2{2, 0.5f}, CapsuleDirection2D::Horizontal);
    auto& runner = runnerObject.AddComponent<Rigidbody2D>();
    runner.gravityScale(0);
    runner.velocity({5, 0});
    runnerObject.AddComponent<ContactJournal>(journal);

    // The capsule's front starts at -3 and meets the zone's edge at -1 after 0.4 s. After 40 steps
    // the runner is at x = 0, in the middle of the zone.
    Frames(40);
    const Journal entered{"zone trigger-enter runner", "runner trigger-enter zone"};
    ASSERT_EQ(journal, entered);

    zone.isTrigger(true);
    // Off and on again with no step between, so contact is lost and regained before anything is
    // reported.
    capsule.enabled(false);
    capsule.enabled(true);
    Frames(1);
    EXPECT_EQ(journal, entered) << "let go and touched again before the step: nothing to report";

    // Here a step runs while the capsule is off, so a real exit and a fresh enter are reported.
    capsule.enabled(false);
    Frames(1);
    capsule.enabled(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"zone trigger-enter runner", "runner trigger-enter zone", "zone trigger-exit runner",
                                "runner trigger-exit zone", "zone trigger-enter runner", "runner trigger-enter zone"}));

    journal.clear();
    // The capsule's tail clears the zone once the runner passes x = 2, and 60 steps take it well
    // beyond.
    Frames(60);
    EXPECT_EQ(journal, (Journal{"zone trigger-exit runner", "runner trigger-exit zone"}));
    EXPECT_NEAR(runner.velocity().x, 5.0f, 1e-4f) << "a trigger does not push";
}

TEST_F(ContactTest, SwitchingToATriggerEndsTheCollisionAndEntersTheTrigger) {
    MakeGround();
    // Placed exactly at its resting height, so it touches the floor almost at once.
    Rigidbody2D& ball = DropBall("ball", {0, 0});
    Frames(10);
    journal.clear();
    auto& collider = *ball.GetComponent<CircleCollider2D>();
    // The journal must show the solid contact ending before the trigger contact begins, both
    // within one step.
    collider.isTrigger(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"ground exit ball", "ball exit ground", "ground trigger-enter ball",
                                "ball trigger-enter ground"}));
    journal.clear();
    // In one second the ball drops about 4.9 units, well past the floor's underside at -1.5.
    Frames(50);
    EXPECT_EQ(journal, (Journal{"ground trigger-exit ball", "ball trigger-exit ground"})) << "it fell through";
}

TEST_F(ContactTest, TriggersOnKinematicBodiesMeetStaticColliders) {
    MakeWall("wall", {0, 0}, {1, 4}).gameObject().AddComponent<ContactJournal>(journal);
    // The first entry names std::tuple to give the list its element type; the second converts to
    // it. The heights 1 and -1 keep the two bodies apart, both within reach of the wall.
    for (const auto& [name, isTrigger, y] : {std::tuple{"bullet", true, 1.0f}, {"ram", false, -1.0f}}) {
        GameObject& object = Make(name, {-3, y});
        object.AddComponent<CircleCollider2D>(0.2f).isTrigger(isTrigger);
        auto& body = object.AddComponent<Rigidbody2D>();
        body.bodyType(RigidbodyType2D::Kinematic);
        body.velocity({10, 0});
        object.AddComponent<ContactJournal>(journal);
    }
    // 30 steps at speed 10 cover 6 units, from x = -3 to 3, right through the wall.
    Frames(30);
    EXPECT_EQ(journal, (Journal{"wall trigger-enter bullet", "bullet trigger-enter wall", "wall trigger-exit bullet",
                                "bullet trigger-exit wall"}))
        << "a solid kinematic body passes static colliders unreported";
}

TEST_F(ContactTest, HandlersMayDestroyWhatTheyTouch) {
    // Destroys the other object from inside the callback, while the contact is still being
    // reported.
    MakeGround().gameObject().AddComponent<OnEnter>([](OnEnter&, Collider2D& other) { Destroy(other.gameObject()); });
    // Spaced 2 apart with radius 0.5, so the balls never touch each other and each contact
    // involves the ground.
    for (int i = 0; i < 3; ++i) DropBall("ball" + std::to_string(i), {i * 2.0f, 0.2f});
    // This one destroys itself before its journal hears of the contact.
    Rigidbody2D& self = MakeBall("self", {8, 0.2f}, 0.5f, 1.0f);
    self.gameObject().AddComponent<OnEnter>([](OnEnter& me, Collider2D&) { Destroy(me.gameObject()); });
    self.gameObject().AddComponent<ContactJournal>(journal);
    Frames(30);
    // Several balls land in the same step, so the order of these lines is not part of the check.
    EXPECT_THAT(journal, UnorderedElementsAre("ground enter ball0", "ground enter ball1", "ground enter ball2",
                                              "ground enter self"))
        << "nothing reaches an object being destroyed; a deleted collider reports no exit";
    EXPECT_EQ(runtime.scenes().activeScene().objectCount(), 1u);
    // The circle covers the whole landing area, so a collider left behind by a destroyed ball
    // could turn up here.
    EXPECT_EQ(Physics2D::OverlapCircle({4, 0}, 10)->name(), "ground");
}

TEST_F(ContactTest, BodiesMayBeTornDownInTheMiddleOfContacts) {
    MakeGround();
    GameObject& leaving = DropBall("leaving", {0, 0}).gameObject();
    GameObject& destroyed = DropBall("destroyed", {2, 0}).gameObject();
    GameObject& reshaped = DropBall("reshaped", {8, 0}).gameObject();
    Frames(10);
    // Three balls with a line from each side make six entries, so all the contacts are live before
    // the teardown starts.
    ASSERT_EQ(journal.size(), 6u);
    journal.clear();

    // Four changes hit live contacts before a single step runs: deactivation, destroying an
    // object, destroying just a body, and rebuilding a shape.
    leaving.SetActive(false);
    Destroy(destroyed);
    Destroy(*reshaped.GetComponent<Rigidbody2D>());
    reshaped.GetComponent<CircleCollider2D>()->radius(1.0f);
    Frames(2);
    EXPECT_EQ(journal, (Journal{"ground exit leaving", "ground exit reshaped", "reshaped exit ground"}))
        << "an inactive object hears nothing, a deleted collider reports no exit, two static colliders do not touch";
    EXPECT_EQ(reshaped.GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    // The point is 0.8 above the ball's centre, outside the old radius of 0.5 but inside the new
    // 1.0, so it confirms both the place and the new size.
    EXPECT_EQ(Physics2D::OverlapPoint({8, 0.8f})->name(), "reshaped") << "left standing where its body was";
}

}  // namespace
