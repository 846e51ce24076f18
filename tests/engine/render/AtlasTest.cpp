/*
 * Images are packed into shared texture pages so that many sprites can go out in one draw command.
 * The tests climb from the packer, which hands out and takes back rectangles, through the registry
 * and the draw list, which map images to pages and merge quads, to the pixels of a rendered frame.
 * The registry is one shared instance, so the atlas test releases the images it creates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureRegistry.h"

namespace {

using Engine::Render::AtlasPacker;
using Engine::Render::DrawList;
using Engine::Render::Image;
using Engine::Render::PixelRect;
using Engine::Render::TextureRegistry;
using namespace RenderTesting;

// Rectangles that only share an edge do not overlap: with x = 0, width 16 and x = 16 the test 16 <
// 16 fails.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(AtlasPacker, PlacesWithoutOverlapUntilFullAndTakesFreedPlacesBack) {
    AtlasPacker packer(64, 64);
    EXPECT_FALSE(packer.Allocate(65, 1)) << "wider than the page";
    EXPECT_FALSE(packer.Allocate(1, 65)) << "taller than the page";
    EXPECT_FALSE(packer.Allocate(0, 4));

    std::vector<PixelRect> placed;
    while (const auto rect = packer.Allocate(16, 16)) placed.push_back(*rect);
    // Four by four squares of 16 fill the 64 by 64 page.
    ASSERT_EQ(placed.size(), 16u) << "a full page";
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_LE(placed[i].x + placed[i].width, 64);
        EXPECT_LE(placed[i].y + placed[i].height, 64);
        for (std::size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(Overlap(placed[i], placed[j]));
    }
    EXPECT_FALSE(packer.Allocate(1, 1)) << "no room left at all";

    // Two freed neighbours on a shelf join into one place twice as wide.
    packer.Free(placed[5]);
    packer.Free(placed[6]);
    // The page was full, so a width of 32 fits only if the two freed places of 16 have joined. The
    // lower height of 10 still goes on the shelf of 16.
    const auto wide = packer.Allocate(32, 10);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->x, placed[5].x);
    EXPECT_EQ(wide->y, placed[5].y);

    // These two were given back above and their room now belongs to wide, so freeing them again
    // would release it twice.
    for (const PixelRect& rect : placed) {
        if (rect != placed[5] && rect != placed[6]) packer.Free(rect);
    }
    packer.Free(*wide);
    EXPECT_TRUE(packer.empty());
    // Fits only if the shelves are gone as well, since each was just 16 high.
    EXPECT_TRUE(packer.Allocate(64, 64)) << "an emptied page is whole again";
}

TEST(TextureAtlas, SmallImagesShareAPageAndOnesTooLargeStayTexturesOfTheirOwn) {
    auto& registry = TextureRegistry::Instance();
    // Opaque white at four bytes a pixel. The cast comes first so that the whole product is
    // computed as size_t and not as int.
    const auto solid = [](int width, int height) {
        return Image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255), 1};
    };
    const auto a = registry.Create(solid(8, 4));
    const auto b = registry.Create(solid(8, 4));
    const auto large = registry.Create(solid(TextureRegistry::kPageSize, 4));
    ASSERT_NE(registry.placement(a), nullptr);
    ASSERT_NE(registry.placement(b), nullptr);
    EXPECT_EQ(registry.placement(a)->page, registry.placement(b)->page);
    EXPECT_EQ(registry.placement(large), nullptr) << "with its border it is wider than a page";

    DrawList list;
    const std::array<Engine::Vector2, 4> corners{{{0, 0}, {8, 0}, {8, 4}, {0, 4}}};
    const Engine::Color32 white{255, 255, 255, 255};
    list.AddQuad(a, corners, {0, 0, 1, 1}, white);
    list.AddQuad(Engine::Render::kWhiteTexture, corners, {0, 0, 1, 1}, white);
    list.AddQuad(b, corners, {0, 0, 1, 1}, white);
    list.AddQuad(large, corners, {0, 0, 1, 1}, white);
    // It follows the large image but uses a's page, so if it were kept it would start a third
    // command.
    list.AddQuad(a, corners, {0, 0, 1, 1}, {255, 255, 255, 0});  // invisible: dropped
    // A mesh appended at once keeps its visible triangle only.
    const Engine::Color32 clear{255, 255, 255, 0};
    const std::array<Engine::UI::UIVertex, 6> mesh{{{{0, 0, 0}, white, {}},
                                                    {{8, 0, 0}, white, {}},
                                                    {{8, 4, 0}, white, {}},
                                                    {{0, 0, 0}, clear, {}},
                                                    {{8, 0, 0}, clear, {}},
                                                    {{8, 4, 0}, clear, {}}}};
    // The clear triangle stands both before and after the visible one, so dropping has to work at
    // either end of the mesh.
    const std::array<std::uint32_t, 9> meshIndices{3, 4, 5, 0, 1, 2, 3, 4, 5};
    list.Add(large, mesh, meshIndices);
    ASSERT_EQ(list.commands().size(), 2u) << "one page, then the large image";
    // Three quads of six indices. The white texture drawn between a and b does not split the
    // command.
    EXPECT_EQ(list.commands()[0].indexCount, 18u);
    EXPECT_EQ(list.commands()[1].texture, large);
    EXPECT_EQ(list.commands()[1].indexCount, 9u);
    // The last three of the command's nine indices, after the six of the large quad, belong to the
    // mesh.
    const std::uint32_t meshBase = list.commands()[1].indexCount - 3 + list.commands()[1].firstIndex;
    // Indices count from the command's own first vertex: the three quads before it hold twelve
    // vertices, yet this is 4 and not 16.
    EXPECT_EQ(list.indices()[meshBase], 4u) << "the mesh's opaque first corner, after the large quad's four";
    // The quad was added with the full 0 to 1 range, and its vertices already hold a's part of the
    // page.
    const Engine::Rect uvA = registry.placement(a)->uv;
    EXPECT_EQ(list.vertices()[0].uv0, Engine::Vector2(uvA.xMin(), uvA.yMin()));
    EXPECT_EQ(list.vertices()[2].uv0, Engine::Vector2(uvA.xMax(), uvA.yMax()));

    // A page that is full opens another; a released image frees its place.
    std::vector<Engine::Render::TextureId> filler;
    // Fills the open pages until an image no longer fits, so the last filler is the one that
    // opened the new page.
    const std::size_t pages = registry.pageCount();
    while (registry.pageCount() == pages) filler.push_back(registry.Create(solid(1000, 1000)));
    EXPECT_NE(registry.placement(filler.back())->page, registry.placement(filler.front())->page);
    for (const auto id : filler) registry.Release(id);
    const auto again = registry.Create(solid(1000, 1000));
    EXPECT_EQ(registry.placement(again)->page, registry.placement(a)->page) << "the freed place is used again";
    // The registry outlives this test, so images left in it would still take up room for later
    // ones.
    for (const auto id : {a, b, large, again}) registry.Release(id);
}

class AtlasDrawingTest : public OffscreenFixture {};

TEST_F(AtlasDrawingTest, OneCommandDrawsSpritesAndPlainShapesInTheirOrderAndTheirColours) {
    // Back to front: a red circle, a plain green square over its right
    // half and a yellow ring on its left half.
    const auto add = [&](std::shared_ptr<const Engine::Render::Sprite> sprite, Engine::Color color, Engine::Vector3 at) {
        // A greater z lies further back, so the parts at 3, 2 and 1 are drawn in that order.
        Engine::GameObject& object = scene().CreateGameObject("part");
        object.transform().position(at);
        object.AddComponent<Engine::Render::SpriteRenderer>(std::move(sprite), color);
    };
    add(Engine::Render::SpriteFactory::Circle(3.0f), Engine::Color::red(), {0.0f, 0.0f, 3.0f});
    // The square uses the plain white texture and gets its green from the renderer's colour, so
    // the single command below has to mix it with the two factory sprites.
    auto square = Engine::Render::Sprite::Create(Engine::Render::kWhiteTexture, {}, {0.5f, 0.5f}, 1.0f);
    add(square, Engine::Color::green(), {1.0f, 0.0f, 2.0f});
    add(Engine::Render::SpriteFactory::Ring(1.0f, 0.2f), Engine::Color{1.0f, 1.0f, 0.0f, 1.0f}, {-0.5f, 0.0f, 1.0f});

    const auto image = Frame();
    // Read after Frame, which produces the draw list being counted.
    EXPECT_EQ(render().lastFrame().commands().size(), 1u);
    EXPECT_EQ(At(image, {-1.3f, 0.0f}), kRed);
    EXPECT_EQ(At(image, {1.0f, 0.0f}), kGreen) << "drawn after the circle";
    EXPECT_EQ(At(image, {-0.5f, 0.45f}), (Engine::Color32{255, 255, 0, 255})) << "the ring's band";
    // This is the ring's centre, while the point before lies 0.45 above it.
    EXPECT_EQ(At(image, {-0.5f, 0.0f}), kRed) << "the ring's hole shows what lies under it";
    // No part reaches this far up, so the background shows.
    EXPECT_EQ(At(image, {2.0f, 4.0f}), kBlue);
}

}  // namespace
