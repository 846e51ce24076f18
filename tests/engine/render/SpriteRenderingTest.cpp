/*
 * Draws sprites and lines through the offscreen backend and compares pixels, draw order and
 * transform maps with values worked out in the tests. On the usual path MakeSprite puts a renderer
 * into the scene, Frame runs one frame and captures it, and At reads the pixel under a point. At
 * assumes a camera at the origin without roll, so once the camera moves or turns its points are
 * places on the screen, not in the world. A captured image doesn't follow later changes, so tests
 * call Frame again after them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LocalToWorld.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureRegistry.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Render::Sprite;
using Engine::Render::SpriteFactory;
using Engine::Render::SpriteRenderer;
using Engine::Render::TextureRegistry;
using namespace RenderTesting;

class SpriteRenderingTest : public OffscreenFixture {
protected:
    SpriteRenderer& MakeSprite(std::shared_ptr<const Sprite> sprite, Color color, Engine::Vector3 position = {}) {
        GameObject& object = scene().CreateGameObject("sprite");
        object.transform().position(position);
        return object.AddComponent<SpriteRenderer>(std::move(sprite), color);
    }

    // A 16 x 16 image of four colours, 2 x 2 units. (SDL's software
    // renderer samples images of a few pixels poorly.)
    static std::shared_ptr<const Sprite> Quadrants() {
        Engine::Render::Image image{16, 16, {}, 1};
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Rows run from the top, so y < 8 picks the upper pair and x < 8 the left one: x =
                // 10, y = 3 gives 0 + 1, green.
                const Engine::Color32 c = kQuadrantColours[(y < 8 ? 0 : 2) + (x < 8 ? 0 : 1)];
                image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        // 16 pixels at 8 pixels per unit make 2 units, with the pivot in the middle.
        return Sprite::Create(TextureRegistry::Instance().Create(std::move(image)), {}, {0.5f, 0.5f}, 8.0f);
    }
    // Top left, top right, bottom left, bottom right.
    static constexpr Engine::Color32 kQuadrantColours[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}, {255, 255, 0, 255}};
};

TEST_F(SpriteRenderingTest, ASpriteShowsItsColourAtItsCentreAndTheBackgroundElsewhere) {
    MakeSprite(SpriteFactory::Circle(2.0f), Color::red(), {1.0f, 1.0f, 0.0f});
    const auto image = Frame();
    EXPECT_EQ(At(image, {1.0f, 1.0f}), kRed);
    EXPECT_EQ(At(image, {1.0f, 1.8f}), kRed);
    EXPECT_EQ(At(image, {1.9f, 1.9f}), kBlue) << "outside the circle, inside its square";
    EXPECT_EQ(At(image, {-2.4f, -4.9f}), kBlue);
}

TEST_F(SpriteRenderingTest, FlipsMirrorAboutThePivotInEveryQuarterTurn) {
    SpriteRenderer& sprite = MakeSprite(Quadrants(), Color::white());
    sprite.transform().localScale({2.0f, 2.0f, 1.0f});  // 4 x 4 units
    // SDL's software renderer blits axis-aligned quads: every flip in every
    // quarter turn must still map the picture correctly.
    const Engine::Vector2 quadrantCentres[4] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    for (const bool flipX : {false, true}) {
        for (const bool flipY : {false, true}) {
            for (const float angle : {0.0f, 90.0f, 180.0f, -90.0f}) {
                sprite.flipX(flipX);
                sprite.flipY(flipY);
                sprite.transform().angle(angle);
                const auto image = Frame();
                const float c = std::cos(angle * Engine::Mathf::Deg2Rad);
                const float s = std::sin(angle * Engine::Mathf::Deg2Rad);
                for (int q = 0; q < 4; ++q) {
                    // Works out where a quadrant should appear: the flip comes first, in the
                    // sprite's own axes, then the turn. The top left centre (-1, 1) becomes (1, 1)
                    // with flipX, and a turn of 90 degrees takes that to (-1, 1), so red is back
                    // at the upper left.
                    const Engine::Vector2 shown{quadrantCentres[q].x * (flipX ? -1.0f : 1.0f),
                                                quadrantCentres[q].y * (flipY ? -1.0f : 1.0f)};
                    const Engine::Vector2 world{shown.x * c - shown.y * s, shown.x * s + shown.y * c};
                    EXPECT_EQ(At(image, world), kQuadrantColours[q])
                        << "flipX " << flipX << " flipY " << flipY << " angle " << angle << " quadrant " << q;
                }
            }
        }
    }
}

TEST_F(SpriteRenderingTest, ATurnAboutYNarrowsTheSprite) {
    SpriteRenderer& sprite = MakeSprite(Quadrants(), Color::white());
    sprite.transform().localScale({2.0f, 2.0f, 1.0f});
    // The cosine of 60 degrees is 0.5, so the half width of 2 shrinks to 1: points at 0.5 are
    // inside, points at 1.5 outside.
    sprite.transform().localRotation(Quaternion::Euler(0.0f, 60.0f, 0.0f));  // half as wide
    const auto image = Frame();
    EXPECT_EQ(At(image, {-0.5f, 1.0f}), kQuadrantColours[0]);
    EXPECT_EQ(At(image, {0.5f, 1.0f}), kQuadrantColours[1]);
    EXPECT_EQ(At(image, {-1.5f, 1.0f}), kBlue);
    EXPECT_EQ(At(image, {1.5f, 1.0f}), kBlue);
}

TEST_F(SpriteRenderingTest, DrawOrderIsSortingOrderThenNearerOnTopThenCreation) {
    const auto square = SpriteFactory::RoundedBox({2.0f, 2.0f}, 0.0f);
    SpriteRenderer& red = MakeSprite(square, Color::red(), {0.0f, 0.0f, -1.0f});
    SpriteRenderer& green = MakeSprite(square, Color::green(), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(At(Frame(), {0.0f, 0.0f}), kRed) << "nearer the camera wins at equal order";

    green.sortingOrder(1);
    EXPECT_EQ(At(Frame(), {0.0f, 0.0f}), kGreen) << "a higher sorting order wins over depth";

    green.sortingOrder(0);
    red.transform().position({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(At(Frame(), {0.0f, 0.0f}), kGreen) << "created later, drawn later";

    green.enabled(false);
    EXPECT_EQ(At(Frame(), {0.0f, 0.0f}), kRed);
    red.gameObject().SetActive(false);
    EXPECT_EQ(At(Frame(), {0.0f, 0.0f}), kBlue);
}

// The world keeps its renderers in the last frame's order and sorts from
// there: small changes, a full reversal, removals and additions must all
// come out in the draw order.
TEST_F(SpriteRenderingTest, DrawOrderFollowsEveryChangeBetweenFrames) {
    // More than 256, so an index doesn't fit in one colour channel and is split over red and
    // green.
    constexpr int kCount = 300;
    const auto square = SpriteFactory::RoundedBox({0.5f, 0.5f}, 0.0f);
    std::vector<SpriteRenderer*> sprites;
    // The sprite's index in its colour's red and green.
    for (int i = 0; i < kCount; ++i) {
        // Sprite 299 gets red 43 and green 1, which drawnOrder turns back into 43 + 256 x 1.
        sprites.push_back(&MakeSprite(square, Color{(i % 256) / 255.0f, (i / 256) / 255.0f, 0.0f, 1.0f}));
    }
    const auto drawnOrder = [this] {
        std::vector<int> order;
        const auto& vertices = render().lastFrame().vertices();
        // A quad has four vertices of one colour, so its first vertex tells which sprite it is.
        // This works because the sprites all lie at the centre of the view, where no quad is
        // dropped or cut.
        for (std::size_t v = 0; v < vertices.size(); v += 4) order.push_back(vertices[v].color.r + 256 * vertices[v].color.g);
        return order;
    };
    // Starts from the active sprites in creation order and sorts them stably, so ties keep that
    // order. A lower sorting order goes first, then a larger z, since what is drawn first ends up
    // underneath.
    const auto expectedOrder = [&sprites] {
        std::vector<int> order;
        for (int i = 0; i < kCount; ++i) {
            if (sprites[static_cast<std::size_t>(i)]->isActiveAndEnabled()) order.push_back(i);
        }
        std::stable_sort(order.begin(), order.end(), [&sprites](int a, int b) {
            const SpriteRenderer& x = *sprites[static_cast<std::size_t>(a)];
            const SpriteRenderer& y = *sprites[static_cast<std::size_t>(b)];
            if (x.sortingOrder() != y.sortingOrder()) return x.sortingOrder() < y.sortingOrder();
            return x.transform().position().z > y.transform().position().z;
        });
        return order;
    };
    const auto setDepths = [&sprites](auto depthOf) {
        for (int i = 0; i < kCount; ++i) {
            sprites[static_cast<std::size_t>(i)]->transform().position({0.0f, 0.0f, depthOf(i)});
        }
    };
    const auto check = [&](const char* step) {
        (void)Frame();
        EXPECT_EQ(drawnOrder(), expectedOrder()) << step;
    };

    // Seven depths for 300 sprites: about 43 share each, so much of the order rests on how ties
    // are settled.
    setDepths([](int i) { return static_cast<float>(i % 7); });
    check("first frame");
    // The depths now all differ and fall with the index, so the expected order is 0 to 299. They
    // reach -299, behind the camera at -10, and those sprites are still expected in the draw list.
    setDepths([](int i) { return static_cast<float>(-i); });
    check("every pair turned round");
    // -250.5 places sprite 10 between 250 and 251; the lower sorting order puts sprite 200 before
    // all the others.
    sprites[10]->transform().position({0.0f, 0.0f, -250.5f});
    sprites[200]->sortingOrder(-1);
    check("two moved");
    // 100 sprites go here and 50 come back below. Neither 10 nor 200 is a multiple of three, so
    // both keep their special places through the two steps.
    for (int i = 0; i < kCount; i += 3) sprites[static_cast<std::size_t>(i)]->enabled(false);
    check("a third removed");
    for (int i = 0; i < kCount; i += 6) sprites[static_cast<std::size_t>(i)]->enabled(true);
    check("half of them back");
}

// The world's Draw shares the walks up the hierarchy among the parts of
// an object: the maps must be the ones worked out alone, and a parent moved
// between frames must move its parts in the next.
TEST_F(SpriteRenderingTest, PartsShareTheirParentsPlacementWithinAFrameOnly) {
    GameObject& parent = scene().CreateGameObject("parent");
    parent.transform().localScale({1.5f, 0.75f, 1.0f});
    parent.transform().angle(30.0f);
    GameObject& part = scene().CreateGameObject("part", &parent.transform());
    part.transform().localPosition({0.3f, -0.7f, 0.1f});
    part.transform().angle(-10.0f);
    const Engine::Vector3 probe{0.25f, 1.5f, 0.0f};
    const Engine::Vector3 alone = Engine::Render::LocalToWorld(part.transform()).Apply(probe);
    {
        // Two passes, so that the second can meet whatever the first left to share. The braces end
        // the sharing before the parent is changed below; a result kept any longer would carry the
        // old placement.
        const Engine::Render::LocalToWorld::SharedWalks shared;
        for (int i = 0; i < 2; ++i) EXPECT_EQ(Engine::Render::LocalToWorld(part.transform()).Apply(probe), alone);
    }

    parent.transform().angle(0.0f);
    parent.transform().localScale(Engine::Vector3::one());
    part.transform().angle(0.0f);
    part.transform().localPosition({});
    part.AddComponent<SpriteRenderer>(SpriteFactory::RoundedBox({1.0f, 1.0f}, 0.0f), Color::red());
    EXPECT_EQ(At(Frame(), {0.0f, 0.0f}), kRed);
    // Only the parent moves. The part must follow and cover 1.0 to 2.0 across, which leaves the
    // origin blue.
    parent.transform().position({1.5f, 0.0f, 0.0f});
    const auto moved = Frame();
    EXPECT_EQ(At(moved, {0.0f, 0.0f}), kBlue);
    EXPECT_EQ(At(moved, {1.5f, 0.0f}), kRed);
}

TEST_F(SpriteRenderingTest, TheCameraViewFollowsItsPositionAndRoll) {
    MakeSprite(SpriteFactory::RoundedBox({1.0f, 1.0f}, 0.0f), Color::red(), {2.0f, 0.0f, 0.0f});
    camera->transform().position({2.0f, 0.0f, -10.0f});
    EXPECT_EQ(At(Frame(), {0.0f, 0.0f}), kRed);
    camera->transform().position({0.0f, 0.0f, -10.0f});
    camera->transform().angle(90.0f);  // the world turns the other way on screen
    const auto image = Frame();
    // A camera rolled 90 degrees one way sees the world turned 90 degrees the other way, so the
    // sprite at +x shows straight below the middle.
    EXPECT_EQ(At(image, {0.0f, -2.0f}), kRed);
    EXPECT_EQ(At(image, {2.0f, 0.0f}), kBlue);
}

TEST_F(SpriteRenderingTest, ProceduralShapesAreCachedAndAntialiased) {
    // Compares pointers: equal sizes must give the very same sprite object, not just an equal one.
    EXPECT_EQ(SpriteFactory::Circle(1.0f), SpriteFactory::Circle(1.0f));
    EXPECT_NE(SpriteFactory::Circle(1.0f), SpriteFactory::Circle(2.0f));
    const auto ring = SpriteFactory::Ring(1.0f, 0.1f);
    const auto* image = TextureRegistry::Instance().Find(ring->texture);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width, 64);
    const auto alpha = [image](int x, int y) { return image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4 + 3]; };
    EXPECT_EQ(alpha(32, 32), 0) << "a ring is hollow";
    EXPECT_EQ(alpha(32, 3), 255);
    EXPECT_EQ(alpha(0, 0), 0);
    int partial = 0;
    // Row 32 runs through the middle and crosses the band on the left and on the right, so at
    // least two pixels should be partly covered.
    for (int x = 0; x < 64; ++x) partial += alpha(x, 32) > 0 && alpha(x, 32) < 255 ? 1 : 0;
    EXPECT_GE(partial, 2) << "edges get intermediate coverage";

    const auto triangle = SpriteFactory::Triangle(2.0f);
    MakeSprite(triangle, Color::green());
    const auto frame = Frame();
    EXPECT_EQ(At(frame, {0.0f, 0.8f}), kGreen) << "the apex points up";
    // The shape is narrow near the top and wide at the base, so the same x is outside at 0.8 and
    // inside at -0.9.
    EXPECT_EQ(At(frame, {-0.9f, 0.8f}), kBlue);
    EXPECT_EQ(At(frame, {-0.9f, -0.9f}), kGreen);
}

TEST_F(SpriteRenderingTest, LinesDrawBetweenTheirPointsWhileEnabled) {
    auto& line = scene().CreateGameObject("line").AddComponent<Engine::Render::LineRenderer>();
    line.SetPosition(0, {-2.0f, 1.0f, 0.0f});
    line.SetPosition(1, {2.0f, 1.0f, 0.0f});
    line.startWidth(0.5f);
    line.endWidth(0.5f);
    line.startColor(Color::red());
    line.endColor(Color::green());
    auto image = Frame();
    // At -1.9 the line is 0.1 of its 4 units along, so red is about 0.975 x 255 = 249 and the
    // bound of 240 leaves some room.
    EXPECT_GT(At(image, {-1.9f, 1.0f}).r, 240) << "start colour at the start";
    EXPECT_GT(At(image, {1.9f, 1.0f}).g, 240) << "end colour at the end";
    const auto middle = At(image, {0.0f, 1.0f});
    EXPECT_NEAR(middle.r, 128, 8);
    EXPECT_NEAR(middle.g, 128, 8);
    EXPECT_EQ(At(image, {0.0f, 1.5f}), kBlue);
    // The line has two points, 0 and 1; an index past them throws instead of adding a point.
    EXPECT_THROW(line.SetPosition(2, {}), std::out_of_range);

    line.enabled(false);
    image = Frame();
    EXPECT_EQ(At(image, {0.0f, 1.0f}), kBlue);
}

}  // namespace
