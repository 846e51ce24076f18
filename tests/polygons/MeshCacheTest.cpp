/*
 * Checks how a mesh cache shares, releases, recycles and evicts its entries. Owners claim a mesh
 * by key, naming the key they held before, and equal keys are answered with one mesh. When the
 * last claim goes, the mesh leaves the cache for a queue from which a later build can take its
 * storage, provided nobody still holds a pointer to it. The tests therefore keep or reset their
 * shared pointers with care, since a pointer left alive changes what can be recycled. The clock is
 * a field set by hand, which fixes the order of use that eviction goes by.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "polygons/InvalidPolygonError.h"
#include "polygons/MeshCache.h"
#include "tests/polygons/PolygonFixtures.h"

namespace QModules::ProceduralPolygons {
namespace {

using Engine::Color;
using testing::RectangleCorners;
using Key = MeshGenerator::Key;
using Mesh = std::shared_ptr<const CustomVertexHelper>;

// Carries no state; the tests just need a separate object for each claimant.
struct Owner final : IMeshOwner {};

Key LookKey(const BodySettings& body, const StrokeSettings& stroke = StrokeSettings::DefaultValues(),
            std::vector<ShapeGenerator::Corner> corners = RectangleCorners(), float width = 200) {
    return Key(body, stroke, ShadowSettings::DefaultValues(), VerticesSettings::DefaultValues(), corners, {width, 100});
}

// Distinct looks that differ only in the rectangle's width.
Key WidthKey(int width) {
    return LookKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), RectangleCorners(),
                   static_cast<float>(width));
}

class MeshCacheTest : public ::testing::Test {
protected:
    // The cache's clock reads this through the captured `this`, so a test moves time by assigning
    // it before the call that should bear that time.
    float m_now = 0.0f;
    MeshCache m_cache{[this] { return m_now; }};
};

TEST_F(MeshCacheTest, SameLookIsSharedUntilTheLastOwnerLetsGo) {
    Owner first, second, third;
    const Key key = WidthKey(200);
    Mesh a = m_cache.AddMesh(first, std::nullopt, key);
    Mesh b = m_cache.AddMesh(second, std::nullopt, WidthKey(200));
    EXPECT_EQ(a, b);
    EXPECT_EQ(m_cache.size(), 1u);
    EXPECT_EQ(m_cache.OwnerCount(key), 2u);
    // Four rings (body, two stroke edges, outer fade) of four corners each.
    EXPECT_EQ(a->vertices().size(), 16u);

    // Asking again under the same key keeps the one claim.
    EXPECT_EQ(m_cache.AddMesh(first, key, key), a);
    EXPECT_EQ(m_cache.OwnerCount(key), 2u);

    m_cache.RemoveMesh(first, key);
    EXPECT_EQ(m_cache.OwnerCount(key), 1u);
    m_cache.RemoveMesh(second, key);
    EXPECT_FALSE(m_cache.Contains(key));
    EXPECT_EQ(m_cache.unusedSize(), 1u);

    // Nobody holds the released mesh any more: its storage serves the next look.
    const CustomVertexHelper* released = a.get();
    // Both pointers share the mesh, so both must go before its storage may be refilled. The raw
    // address is kept for the comparison alone.
    a.reset();
    b.reset();
    const Mesh c = m_cache.AddMesh(third, std::nullopt, WidthKey(300));
    EXPECT_EQ(c.get(), released);
    EXPECT_EQ(m_cache.unusedSize(), 0u);
    // Half of 300 is 150, and the default body ring lies 3 inside the outline; a leftover from the
    // old width of 200 would read 97.
    EXPECT_EQ(c->vertices().front().position.x, 147.0f);  // refilled for the new width
}

TEST_F(MeshCacheTest, RestylingOneOfTwoSharersMovesOnlyItsClaim) {
    Owner first, second;
    const Key white = LookKey(BodySettings::DefaultValues());
    const Key red = LookKey(BodySettings::Colored(Color::red()));
    (void)m_cache.AddMesh(first, std::nullopt, white);
    (void)m_cache.AddMesh(second, std::nullopt, white);
    // Naming white as the previous key gives up the first owner's claim on it. The second owner
    // still claims white, so that entry must stay.
    const Mesh redMesh = m_cache.AddMesh(first, white, red);
    EXPECT_EQ(m_cache.size(), 2u);
    EXPECT_EQ(m_cache.OwnerCount(white), 1u);
    EXPECT_EQ(m_cache.OwnerCount(red), 1u);
    EXPECT_EQ(redMesh->vertices().front().color, (Engine::Color32{255, 0, 0, 255}));
}

// A key's hash is taken while the stroke still has its colour, and key equality heeds the hash, so
// these looks get two entries although neither stroke is drawn.
TEST_F(MeshCacheTest, SwitchedOffStrokesOfDifferentColoursDoNotShare) {
    Owner first, second;
    StrokeSettings red = StrokeSettings::Colored(Color::red(), 3, OutlinePosition::Inside);
    red.hasStroke(false);
    StrokeSettings blue = StrokeSettings::Colored(Color::blue(), 3, OutlinePosition::Inside);
    blue.hasStroke(false);
    const Mesh a = m_cache.AddMesh(first, std::nullopt, LookKey(BodySettings::DefaultValues(), red));
    const Mesh b = m_cache.AddMesh(second, std::nullopt, LookKey(BodySettings::DefaultValues(), blue));
    EXPECT_NE(a, b);
    EXPECT_EQ(m_cache.size(), 2u);
    EXPECT_EQ(a->vertices(), b->vertices());
}

TEST_F(MeshCacheTest, EvictsTheEntryWithFewestOwnersAndOldestUse) {
    // Owners 0 and 21 share entry 100, owners 1 to 20 take entries 101 to 120, and owner 22 brings
    // the newcomer.
    std::array<Owner, 23> owners;
    // Entry 100 has two owners and is the oldest; entries 101..120 one each.
    (void)m_cache.AddMesh(owners[0], std::nullopt, WidthKey(100));
    (void)m_cache.AddMesh(owners[21], std::nullopt, WidthKey(100));
    for (int i = 1; i <= 19; ++i) {
        m_now = static_cast<float>(i);
        (void)m_cache.AddMesh(owners[i], std::nullopt, WidthKey(100 + i));
    }
    // A hit refreshes entry 101, so entry 102 becomes the oldest with one owner.
    m_now = 20;
    (void)m_cache.AddMesh(owners[1], WidthKey(101), WidthKey(101));
    m_now = 21;
    (void)m_cache.AddMesh(owners[20], std::nullopt, WidthKey(120));
    // Twenty-one entries fill the cache, so the next new look has to push one out.
    ASSERT_EQ(m_cache.size(), 21u);

    m_now = 22;
    (void)m_cache.AddMesh(owners[22], std::nullopt, WidthKey(500));
    EXPECT_EQ(m_cache.size(), 21u);
    // Entry 102 was last used at time 2 and has one owner. Entry 100 dates from time 0, but its
    // second owner outweighs its age, and entry 101 was refreshed at time 20.
    EXPECT_FALSE(m_cache.Contains(WidthKey(102)));
    for (const int kept : {100, 101, 103, 120, 500}) EXPECT_TRUE(m_cache.Contains(WidthKey(kept))) << kept;
    EXPECT_EQ(m_cache.unusedSize(), 0u) << "evicted data is not queued for reuse";
}

TEST_F(MeshCacheTest, EvictedMeshStaysIntactForTheGraphicThatShowsIt) {
    Owner holder;
    std::array<Owner, 40> others;
    const Key held = WidthKey(200);
    const Mesh mesh = m_cache.AddMesh(holder, std::nullopt, held);
    const std::vector<Engine::UI::UIVertex> shown = mesh->vertices();
    const std::vector<std::int32_t> shownIndices = mesh->indices();

    // Twenty newer looks, then one more: the held entry is the oldest.
    for (int i = 1; i <= 21; ++i) {
        // The held look keeps time 0. At i = 20 the cache is full with 21 entries, and i = 21
        // pushes the held one out.
        m_now = static_cast<float>(i);
        (void)m_cache.AddMesh(others[i], std::nullopt, WidthKey(300 + i));
    }
    ASSERT_FALSE(m_cache.Contains(held));
    // Churn that releases and recycles meshes must not touch the held one.
    for (int i = 1; i <= 21; ++i) m_cache.RemoveMesh(others[i], WidthKey(300 + i));
    // These 18 new looks can draw on the storage queued by the releases above. The evicted mesh
    // never entered that queue, so they cannot overwrite it.
    for (int i = 22; i < 40; ++i) (void)m_cache.AddMesh(others[i], std::nullopt, WidthKey(600 + i));
    EXPECT_EQ(mesh->vertices(), shown);
    EXPECT_EQ(mesh->indices(), shownIndices);

    // Its release finds no entry; asking again rebuilds the same look.
    const std::size_t cached = m_cache.size();
    m_cache.RemoveMesh(holder, held);
    EXPECT_EQ(m_cache.size(), cached);
    // The previous key equals the new one, but its entry is gone, so this is a build and not a
    // hit. The old mesh is still alive, hence the two addresses must differ.
    const Mesh rebuilt = m_cache.AddMesh(holder, held, held);
    EXPECT_NE(rebuilt, mesh);
    EXPECT_EQ(rebuilt->vertices(), shown);
}

TEST_F(MeshCacheTest, ReleasedMeshStillHeldIsNotRefilled) {
    Owner graphic;
    const Key before = WidthKey(200);
    const Mesh old = m_cache.AddMesh(graphic, std::nullopt, before);
    const std::vector<Engine::UI::UIVertex> shown = old->vertices();
    // Changing the look drops the sole claim on the old mesh, but `old` still points to it, so the
    // new look needs storage of its own.
    const Mesh fresh = m_cache.AddMesh(graphic, before, WidthKey(400));
    EXPECT_NE(fresh.get(), old.get());
    EXPECT_EQ(old->vertices(), shown);
    EXPECT_NE(fresh->vertices(), shown);
    EXPECT_EQ(m_cache.size(), 1u);
}

TEST_F(MeshCacheTest, FailedBuildCachesNothingAndReleasesThePreviousClaim) {
    Owner graphic;
    const Key good = WidthKey(200);
    std::vector<ShapeGenerator::Corner> reversed = RectangleCorners();
    std::reverse(reversed.begin(), reversed.end());
    const Key bad = LookKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), reversed);
    (void)m_cache.AddMesh(graphic, std::nullopt, good);
    // Caught by hand so that the message can be compared as well as the type.
    try {
        (void)m_cache.AddMesh(graphic, good, bad);
        FAIL() << "no error";
    } catch (const InvalidPolygonError& error) {
        EXPECT_STREQ(error.what(), "Incorrect vertices ordering in convex polygon");
    }
    // The claim on the good key is given up even though the build throws, so the graphic now holds
    // nothing and the next request names no previous key.
    EXPECT_EQ(m_cache.size(), 0u);
    EXPECT_EQ(m_cache.unusedSize(), 0u) << "the data taken for the failed build is dropped";

    // A concave outline is no error: it is cached as an empty mesh.
    std::vector<ShapeGenerator::Corner> dented = RectangleCorners();
    // Inserted at index 2, the extra corner dents the outline between the second and third
    // corners.
    dented.insert(dented.begin() + 2, ShapeGenerator::Corner::Create({0, -80}, {0.5f, 1}, 0, false, Color::white()));
    const Key concave = LookKey(BodySettings::DefaultValues(), StrokeSettings::DefaultValues(), dented);
    const Mesh empty = m_cache.AddMesh(graphic, std::nullopt, concave);
    EXPECT_TRUE(empty->vertices().empty());
    EXPECT_TRUE(empty->indices().empty());
    EXPECT_TRUE(m_cache.Contains(concave));
}

TEST_F(MeshCacheTest, CacheAndReuseQueueStayBounded) {
    std::array<Owner, 30> owners;
    for (int i = 0; i < 30; ++i) (void)m_cache.AddMesh(owners[i], std::nullopt, WidthKey(100 + i));
    EXPECT_EQ(m_cache.size(), 21u);
    // Nine looks were evicted on the way in, so nine of these releases find no entry; the other 21
    // queue their meshes.
    for (int i = 0; i < 30; ++i) m_cache.RemoveMesh(owners[i], WidthKey(100 + i));
    EXPECT_EQ(m_cache.size(), 0u);
    EXPECT_EQ(m_cache.unusedSize(), 21u);
}

TEST(MeshGeneratorCache, ProcessWideCacheIsSharedThroughTheGenerator) {
    Owner first, second;
    const Key key = WidthKey(123);
    const Mesh a = MeshGenerator::AddMesh(first, std::nullopt, key);
    const Mesh b = MeshGenerator::AddMesh(second, std::nullopt, key);
    EXPECT_EQ(a, b);
    EXPECT_EQ(MeshCache::shared().OwnerCount(key), 2u);
    // This cache outlives the test, so both claims are handed back.
    MeshGenerator::RemoveMesh(first, key);
    MeshGenerator::RemoveMesh(second, key);
    EXPECT_FALSE(MeshCache::shared().Contains(key));
}

}  // namespace
}  // namespace QModules::ProceduralPolygons
