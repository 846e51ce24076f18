#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/detail/SceneQueries.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using namespace Engine;
using PhysicsTesting::PhysicsTest;

using QueryTest = PhysicsTest;

// Reads just the first count entries, since the rest of the buffer may hold hits of an earlier
// query. The calls below pass the buffer and the query that fills it in one argument list; either
// order of evaluation works, because the span only views the buffer and is read after both are
// done.
std::vector<std::string> Names(std::span<const RaycastHit2D> hits, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(hits[static_cast<size_t>(i)].gameObject()->name());
    return names;
}

std::vector<std::string> Names(std::span<const WeakRef<Collider2D>> colliders, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(colliders[static_cast<size_t>(i)]->name());
    return names;
}

class CastTest : public QueryTest {
protected:
    // With a radius of 0.25 "near" covers 0.75 to 1.25 on the x axis, "side" 1.25 to 1.75,
    // "middle" 1.75 to 2.25 and "far" 2.75 to 3.25.
    void SetUp() override {
        // Out of order on purpose; "side" sits on layer 5.
        for (const auto& [name, x] : {std::pair{"far", 3.0f}, {"near", 1.0f}, {"middle", 2.0f}}) {
            Make(name, {x, 0}).AddComponent<CircleCollider2D>(0.25f);
        }
        Make("side", {1.5f, 0}, 5).AddComponent<CircleCollider2D>(0.25f);
    }
    std::array<RaycastHit2D, 8> hits;
};

TEST_F(CastTest, CircleCastReturnsHitsNearestFirst) {
    const int count = Physics2D::CircleCast({0, 0}, 0.25f, {1, 0}, 10, hits, LayerMask::Of(0));
    ASSERT_EQ(Names(hits, count), (std::vector<std::string>{"near", "middle", "far"}));
    // The cast circle touches "near" when its centre reaches x = 0.5.
    EXPECT_NEAR(hits[0].distance(), 0.5f, 0.02f);
    // The fraction is of the cast's length: 0.5 of 10 is 0.05, and the tolerance shrinks by the
    // same factor of ten.
    EXPECT_NEAR(hits[0].fraction(), 0.05f, 0.002f);
    EXPECT_NEAR(hits[0].point().x, 0.75f, 0.02f);
    EXPECT_NEAR(hits[0].normal().x, -1.0f, 1e-3f);
    EXPECT_EQ(hits[0].transform(), &hits[0].gameObject()->transform());
    EXPECT_EQ(hits[0].rigidbody(), nullptr);

    EXPECT_EQ(Names(hits, Physics2D::CircleCast({0, 0}, 0.25f, {2, 0}, 10, hits)),
              (std::vector<std::string>{"near", "side", "middle", "far"}))
        << "every layer by default; the direction need not be unit length";
}

TEST_F(CastTest, AFullBufferKeepsTheNearestHits) {
    std::array<RaycastHit2D, 2> two;
    // Three colliders match but there are two slots. "far" was created first, so keeping the first
    // ones found instead of the nearest would show here.
    EXPECT_EQ(Names(two, Physics2D::CircleCast({0, 0}, 0.25f, {1, 0}, 10, two, LayerMask::Of(0))),
              (std::vector<std::string>{"near", "middle"}));
    std::array<RaycastHit2D, 1> one;
    // Seen from the right "far" is the nearest, at 4 - 3.25 = 0.75.
    EXPECT_EQ(Names(one, Physics2D::Raycast({4, 0}, {-1, 0}, 10, one, LayerMask::Of(0))),
              (std::vector<std::string>{"far"}));
    EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.25f, {1, 0}, 10, std::span<RaycastHit2D>{}), 0);
}

TEST_F(CastTest, CastsStartingInsideOrOverlappingHitAtDistanceZero) {
    // Starting at "near"'s centre: it and everything within the radius are
    // hit at once, the one whose surface is nearest first.
    const int count = Physics2D::CircleCast({1, 0}, 0.5f, {1, 0}, 10, hits, LayerMask::Of(0));
    ASSERT_EQ(Names(hits, count), (std::vector<std::string>{"near", "middle", "far"}));
    EXPECT_EQ(hits[0].distance(), 0.0f);
    EXPECT_EQ(hits[0].point(), Vector2(1, 0));
    // The circle's edge starts at x = 1.5 and "middle" at 1.75, so 0.25 is left to travel.
    EXPECT_GT(hits[1].distance(), 0.0f);

    // The start lies inside "side" and 0.15 from "near", which ends at 1.25. "middle" begins 0.35
    // away, beyond the radius of 0.2.
    EXPECT_EQ(Names(hits, Physics2D::CircleCast({1.4f, 0}, 0.2f, Vector2::zero(), 10, hits)),
              (std::vector<std::string>{"side", "near"}))
        << "a zero direction only finds what the start touches";

    const RaycastHit2D inside = Physics2D::Raycast({2, 0.1f}, {1, 0}, 10, LayerMask::Of(0));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider()->name(), "middle");
    EXPECT_EQ(inside.distance(), 0.0f);
}

TEST_F(QueryTest, RaycastsMeasureToTheSurface) {
    // The wall fills x from 4.5 to 5.5 and y from -2 to 2, hence the distance of 4.5, the miss at
    // length 4 and the miss at y = 3.
    MakeWall("wall", {5, 0}, {1, 4});
    const RaycastHit2D hit = Physics2D::Raycast({0, 1}, {1, 0});
    ASSERT_TRUE(hit) << "an unbounded ray";
    EXPECT_NEAR(hit.distance(), 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point().x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point().y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal().x, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 1}, {1, 0}, 4.0f)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 3}, {1, 0})) << "passes above";

    std::array<RaycastHit2D, 2> boxHit;
    ASSERT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10, boxHit), 1);
    // The distance is how far the centre travels, one radius less than to the surface: 4.5 - 0.5 =
    // 4. The point lies on the wall itself.
    EXPECT_NEAR(boxHit[0].distance(), 4.0f, 0.02f);
    EXPECT_NEAR(boxHit[0].point().x, 4.5f, 0.02f);
    EXPECT_NEAR(boxHit[0].point().y, 0.0f, 1e-3f);
    EXPECT_NEAR(boxHit[0].normal().x, -1.0f, 1e-3f);
}

TEST_F(QueryTest, HitsKeptBeyondTheirColliderReadAsMisses) {
    GameObject& target = Make("target", {2, 0});
    target.AddComponent<CircleCollider2D>();
    std::array<RaycastHit2D, 1> kept;
    ASSERT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, kept), 1);
    Destroy(target);
    Frames(1);
    // Nothing has written to the buffer since the cast; the stored hit turns false because its
    // collider is gone. A kept hit therefore has to be tested again before use.
    EXPECT_FALSE(kept[0]);
    EXPECT_EQ(kept[0].gameObject(), nullptr);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, kept), 0);
}

TEST_F(QueryTest, OverlapsTestTheShapeNotItsBox) {
    // Its bounding box reaches the query circles below; the circle itself
    // only reaches the larger one.
    Make("corner", {1.5f, 1.5f}).AddComponent<CircleCollider2D>(1.0f);
    Make("centre", {0.2f, 0}, 3).AddComponent<BoxCollider2D>(Vector2{0.2f, 0.2f});
    std::array<WeakRef<Collider2D>, 4> found;
    // The centre of "corner" is about 2.12 from the origin, so its edge is about 1.12 away: out of
    // reach at 0.8, within reach at 1.2. Its bounding box has a corner at (0.5, 0.5), only 0.71
    // away, which a test of boxes alone would report.
    EXPECT_EQ(Names(found, Physics2D::OverlapCircleAll({0, 0}, 0.8f, found)), (std::vector<std::string>{"centre"}));
    EXPECT_EQ(Names(found, Physics2D::OverlapCircleAll({0, 0}, 1.2f, found)),
              (std::vector<std::string>{"centre", "corner"}));
    EXPECT_EQ(Names(found, Physics2D::OverlapCircleAll({0, 0}, 1.2f, found, LayerMask::Of(0))),
              (std::vector<std::string>{"corner"}));

    ASSERT_NE(Physics2D::OverlapCircle({0, 0}, 1.2f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.2f)->name(), "centre") << "the nearest";
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.05f, LayerMask::Of(0)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.0f})->name(), "corner");
    // Inside the bounding box again, but 1.41 from the centre of a circle of radius 1.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), nullptr);
}

TEST_F(QueryTest, AreaOverlapsTestTheShapeNotItsBox) {
    // The circle's bounding box reaches into both areas, the circle itself
    // only into the larger one.
    Make("corner", {1.5f, 1.5f}).AddComponent<CircleCollider2D>(1.0f);
    Make("inside", {0.3f, 0.3f}, 3).AddComponent<BoxCollider2D>(Vector2{0.2f, 0.2f});
    std::array<WeakRef<Collider2D>, 4> found;
    EXPECT_EQ(Names(found, Physics2D::OverlapAreaAll({0.7f, 0.7f}, {0, 0}, found)),
              (std::vector<std::string>{"inside"}));
    EXPECT_EQ(Names(found, Physics2D::OverlapAreaAll({0, 0}, {1, 1}, found)),
              (std::vector<std::string>{"inside", "corner"}))
        << "nearest to the area's centre first";
    EXPECT_EQ(Names(found, Physics2D::OverlapAreaAll({0, 0}, {1, 1}, found, LayerMask::Of(0))),
              (std::vector<std::string>{"corner"}));
}

TEST_F(QueryTest, QueriesFindTriggersAndSeeMovedTransformsAfterASync) {
    GameObject& zone = Make("zone", {0, 0});
    zone.AddComponent<BoxCollider2D>().isTrigger(true);
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr) << "queries hit triggers";

    zone.transform().position({10, 0});
    // The sync has to stand between the move and the queries, as it carries the new position over
    // to them.
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({10, 0}), nullptr);

    zone.transform().position({20, 0});
    Frames(1);
    EXPECT_NE(Physics2D::OverlapPoint({20, 0}), nullptr) << "every frame and step syncs too";
}

// Layers with few colliders are queried without the broad phase; a mask
// that adds a crowded layer (far away, never hit) goes through it. Both
// must give the same hits, in the same order, to the last bit, also for
// colliders in one spot (equally near) and for a layer changed since the
// last sync.
TEST_F(QueryTest, QueriesOnFewCollidersMatchTheBroadPhase) {
    constexpr int kFew = 3;
    constexpr int kCrowd = 4;
    // The fixed seed repeats the same layout and queries on each run of a build, so a failing
    // query number can be found again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spot(-4.0f, 4.0f);
    std::uniform_real_distribution<float> size(0.2f, 1.0f);
    // As many colliders as are tested directly.
    for (int i = 0; i < 3; ++i) {
        MakeWall("box" + std::to_string(i), {spot(random), spot(random)}, {size(random), size(random)}, kFew);
    }
    for (int i = 0; i < 2; ++i) {
        MakeBall("ball" + std::to_string(i), {spot(random), spot(random)}, size(random) * 0.5f, 0.0f, kFew);
    }
    // Two the same, stacked (static: nothing pushes them apart); and one that moves to the few layers unsynced.
    GameObject& twinA = Make("twinA", {1, 1}, kFew);
    GameObject& twinB = Make("twinB", {1, 1}, kFew);
    for (GameObject* twin : {&twinA, &twinB}) twin->AddComponent<CircleCollider2D>(0.4f);
    GameObject& late = MakeBall("late", {-1, -1}, 0.4f, 0.0f, 7).gameObject();
    for (int i = 0; i < 12; ++i) MakeBall("crowd" + std::to_string(i), {1000.0f + i, 1000.0f}, 0.4f, 0.0f, kCrowd);
    Frames(1);
    // Set after the frame, so no sync has seen it yet. It brings the few layer to eight colliders:
    // three boxes, two balls, two twins and this one.
    late.layer(kFew);

    const LayerMask few = LayerMask::Of(kFew);
    // The first mask matches eight colliders and this one twenty. The crowd near (1000, 1000)
    // cannot add hits, as the queries start within 4 of the origin on each axis and reach no
    // further than 6 plus a radius below 2.
    const LayerMask viaBroadPhase = few | LayerMask::Of(kCrowd);
    // Reads count entries from both buffers, so the two counts must be known to be equal first;
    // the ASSERT_EQ before each use sees to that.
    const auto same = [](std::span<const RaycastHit2D> a, std::span<const RaycastHit2D> b, int count) {
        for (int i = 0; i < count; ++i) {
            const RaycastHit2D& x = a[static_cast<size_t>(i)];
            const RaycastHit2D& y = b[static_cast<size_t>(i)];
            if (x.collider() != y.collider() || x.point() != y.point() || x.normal() != y.normal() ||
                x.distance() != y.distance() || x.fraction() != y.fraction()) {
                return false;
            }
        }
        return true;
    };
    std::uniform_real_distribution<float> reach(0.0f, 6.0f);
    std::array<RaycastHit2D, 16> direct;
    std::array<RaycastHit2D, 16> walked;
    // With a single slot the two paths must also agree on which of two equally near colliders is
    // kept.
    std::array<RaycastHit2D, 1> directNearest;
    std::array<RaycastHit2D, 1> walkedNearest;
    std::array<WeakRef<Collider2D>, 16> directFound;
    std::array<WeakRef<Collider2D>, 16> walkedFound;
    int hits = 0;
    // The lambda returns nothing, as ASSERT_EQ requires, and a failed one leaves this call only.
    // The generator runs on between calls, so the second round asks different queries.
    const auto compare = [&] {
    for (int query = 0; query < 150; ++query) {
        // Every tenth query starts at the twins' common centre, where the two tie.
        const Vector2 origin = query % 10 == 0 ? Vector2{1, 1} : Vector2{spot(random), spot(random)};
        const Vector2 direction{spot(random), spot(random)};
        const float radius = reach(random) * 0.3f;
        const float distance = reach(random);
        SCOPED_TRACE(query);

        const int cast = Physics2D::CircleCast(origin, radius, direction, distance, direct, few);
        ASSERT_EQ(cast, Physics2D::CircleCast(origin, radius, direction, distance, walked, viaBroadPhase));
        EXPECT_TRUE(same(direct, walked, cast));
        const int ray = Physics2D::Raycast(origin, direction, distance, direct, few);
        ASSERT_EQ(ray, Physics2D::Raycast(origin, direction, distance, walked, viaBroadPhase));
        EXPECT_TRUE(same(direct, walked, ray));
        const int nearest = Physics2D::Raycast(origin, direction, distance, directNearest, few);
        ASSERT_EQ(nearest, Physics2D::Raycast(origin, direction, distance, walkedNearest, viaBroadPhase));
        EXPECT_TRUE(same(directNearest, walkedNearest, nearest));
        const int overlap = Physics2D::OverlapCircleAll(origin, radius, directFound, few);
        ASSERT_EQ(overlap, Physics2D::OverlapCircleAll(origin, radius, walkedFound, viaBroadPhase));
        for (int i = 0; i < overlap; ++i) EXPECT_EQ(directFound[i].get(), walkedFound[i].get());
        hits += cast + ray + nearest + overlap;
    }
    };
    // Off the few layers and back puts a collider last there: one of these
    // orders of the twins is not the broad phase's.
    for (GameObject* twin : {&twinA, &twinB}) {
        // After the first turn twinA is the last to have joined the layer, after the second twinB,
        // so both orders are compared.
        twin->layer(kCrowd);
        twin->layer(kFew);
        compare();
    }
    EXPECT_GT(hits, 300) << "the layout should be hit often";
    // The layout above has exactly this many colliders on the few layer. If the limit changes,
    // compilation stops here, because the counts above would no longer sit on the boundary.
    static_assert(detail::SceneQueries::kFewColliders == 8);
    EXPECT_NE(Physics2D::OverlapCircle({-1, -1}, 0.1f, few), nullptr) << "the unsynced layer change counts";
}

TEST(LayerMaskTest, NamesMapToLayersAndMasks) {
    LayerMask::SetLayerName(9, "EnemyLayer1");
    LayerMask::SetLayerName(10, "EnemyLayer2");
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("EnemyLayer2"), 10);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "EnemyLayer1");
    // The unknown name adds no bit: 512 | 1024 = 1536.
    EXPECT_EQ(LayerMask::GetMask({"EnemyLayer1", "EnemyLayer2", "Nothing"}).value(), (1u << 9) | (1u << 10));
    EXPECT_TRUE(LayerMask(0x80000000u).Contains(31));
    // Layers run from 0 to 31. In C++ shifting a 32-bit value by 32 is undefined, so a bare shift
    // could not answer this.
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_THROW(LayerMask::SetLayerName(32, "x"), std::out_of_range);
}

}  // namespace
