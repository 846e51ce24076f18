#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureRegistry.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::Render::DrawList;
using Engine::Render::IDrawProducer;
using Engine::Render::RenderSystem;
using namespace RenderTesting;

// A producer that writes its tag to a shared log when it is asked to draw, so the log shows who
// was asked and in which order. It holds the log by reference, so the log has to outlive it. Tests
// unregister it before it goes out of scope, because the runtime lives longer than the producer.
class Recorder final : public IDrawProducer {
public:
    Recorder(std::vector<int>& log, int tag) : m_log(log), m_tag(tag) {}
    void Draw(DrawList&, Engine::Vector2 screenSize) override {
        m_log.push_back(m_tag);
        size = screenSize;
        if (onDraw) onDraw();
    }
    std::function<void()> onDraw;
    Engine::Vector2 size;

private:
    std::vector<int>& m_log;
    int m_tag;
};

TEST(RenderSystemHeadless, TheNullBackendAsksNoProducer) {
    Engine::Runtime runtime;
    std::vector<int> log;
    Recorder producer(log, 1);
    auto& render = runtime.System<RenderSystem>();
    render.RegisterProducer(producer, 10);
    runtime.RunFrames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(render.Screenshot("ignored.png"));
    render.UnregisterProducer(producer);
}

class RenderSystemTest : public OffscreenFixture {};

TEST_F(RenderSystemTest, ProducersDrawInAscendingOrderAndMayChangeTheListWhileDrawing) {
    std::vector<int> log;
    Recorder low(log, 1), high(log, 3), same(log, 2), late(log, 4);
    render().RegisterProducer(high, 20);
    render().RegisterProducer(low, -5);
    render().RegisterProducer(same, 20);  // equal order: after `high`
    // `low` has order -5 and is asked first, so its changes land while the frame is still going
    // through the list: `high` drops out before its turn, `late` waits for the next frame.
    low.onDraw = [&] {
        render().UnregisterProducer(high);
        render().RegisterProducer(late, 30);
    };
    runtime.Frame();
    EXPECT_EQ(log, (std::vector<int>{1, 2})) << "unregistered at once, registered from the next frame";
    EXPECT_EQ(low.size, Engine::Vector2(kWidth, kHeight));
    // Otherwise the second frame would unregister `high` and register `late` a second time.
    low.onDraw = nullptr;
    log.clear();
    runtime.Frame();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 4}));
    render().UnregisterProducer(low);
    render().UnregisterProducer(same);
    render().UnregisterProducer(late);
}

TEST_F(RenderSystemTest, OnlyWhatReachesTheScreenIsHandedToTheBackend) {
    // 5 x 10 units visible: x in -2.5..2.5, y in -5..5.
    const auto sprite = [&](Engine::Vector3 position, Engine::Vector3 scale = Engine::Vector3::one()) {
        Engine::GameObject& object = scene().CreateGameObject("sprite");
        object.transform().position(position);
        object.transform().localScale(scale);
        object.AddComponent<Engine::Render::SpriteRenderer>(Engine::Render::SpriteFactory::Circle(1.0f),
                                                            Engine::Color::red());
        return &object;
    };
    // Runs a frame with the sprites made so far and adds up the indices of its draw commands. A
    // sprite left whole is one quad: two triangles, six indices.
    const auto indices = [&] {
        runtime.Frame();
        std::size_t count = 0;
        for (const auto& command : render().lastFrame().commands()) count += command.indexCount;
        return count;
    };
    sprite({0.0f, -7000.0f, 0.0f});  // a long way below
    // The circle is 1 unit wide, so it starts at 3.2 - 0.5 = 2.7, past the edge at 2.5.
    sprite({3.2f, 0.0f, 0.0f});      // just off the right edge
    // NaN compares false with any bound, so a test for being outside would not catch it; the
    // sprite must still be dropped.
    sprite({std::nanf(""), 0.0f, 0.0f});
    EXPECT_EQ(indices(), 0u);

    sprite({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(indices(), 6u) << "inside: the quad as it is";
    sprite({2.9f, 0.0f, 0.0f});                      // its left edge shows
    sprite({0.0f, 0.0f, 0.0f}, {1e9f, 1.0f, 1.0f});  // wider than any screen, across it
    EXPECT_GT(indices(), 6u);
    // Sprites across an edge are cut to it, so no vertex may lie outside 0..100 by 0..200, not
    // even for the one scaled to 1e9.
    for (const Engine::UI::UIVertex& vertex : render().lastFrame().vertices()) {
        EXPECT_TRUE(vertex.position.x >= 0.0f && vertex.position.x <= kWidth && vertex.position.y >= 0.0f &&
                    vertex.position.y <= kHeight)
            << vertex.position.x << ", " << vertex.position.y;
    }
    const Engine::Render::Image image = backend->Capture(render().lastFrame(), kBackground);
    EXPECT_EQ(At(image, {2.45f, 0.0f}), kRed) << "the cut sprite still shows up to the edge";
    EXPECT_EQ(At(image, {-2.45f, 0.0f}), kRed) << "the wide one spans the screen";
}

// SDL's software rasteriser overflows on large textured triangles: a turned
// picture filling a phone screen once crashed the offscreen renderer.
TEST(SoftwareRendering, ALargeTurnedPictureDrawsItsTexture) {
    auto backend = Engine::Render::SdlBackend::CreateOffscreen(1080, 2340);
    const int size = 512;
    Engine::Render::Image image{size, size, {}, 1};
    for (int i = 0; i < size * size; ++i) image.rgba.insert(image.rgba.end(), {255, 0, 0, 255});
    auto& registry = Engine::Render::TextureRegistry::Instance();
    const Engine::Render::TextureId texture = registry.Create(std::move(image));
    DrawList list;
    list.AddQuad(texture, {Engine::Vector2{40.0f, 0.0f}, {1080.0f, 40.0f}, {1040.0f, 2340.0f}, {0.0f, 2300.0f}},
                 Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}, {255, 255, 255, 255});
    const Engine::Render::Image frame = backend->Capture(list, Engine::Color::black());
    // Row 1170, column 540, four bytes a pixel: the middle of the picture. Red there means the
    // texture was drawn, as the background is black.
    const std::size_t centre = (1170u * 1080u + 540u) * 4u;
    EXPECT_EQ(frame.rgba[centre], 255);
    EXPECT_EQ(frame.rgba[centre + 1], 0);
    registry.Release(texture);
}

// A wide upright quad from the first rows of a large texture (a line of
// text on the atlas, in the order the interface's quads come in) went to
// SDL's rasteriser as two triangles, which drew nothing or crashed the
// offscreen renderer; such quads are copied.
TEST(SoftwareRendering, AWideQuadFromTheFirstRowsOfALargeTextureDraws) {
    auto backend = Engine::Render::SdlBackend::CreateOffscreen(1179, 2556);
    const int size = 2048;
    Engine::Render::Image image{size, size, {}, 1};
    // Transparent but for a block, as glyphs on the text atlas are: SDL
    // compresses such a texture into runs, the case that crashed.
    image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    for (int y = 50; y < 250; ++y) {
        std::fill_n(image.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * size + 900) * 4, 900 * 4, 255);
    }
    auto& registry = Engine::Render::TextureRegistry::Instance();
    const Engine::Render::TextureId texture = registry.Create(std::move(image));
    // Corners and triangles in the order the interface's quads come in.
    const Engine::Color32 gold{255, 210, 50, 255};
    const std::array<Engine::UI::UIVertex, 4> corners{{
        {Engine::Vector3{44.0f, 1497.0f, 0.0f}, gold, {0.410645f, 0.135254f}},
        {Engine::Vector3{44.0f, 1221.0f, 0.0f}, gold, {0.410645f, 0.000488281f}},
        {Engine::Vector3{1135.0f, 1221.0f, 0.0f}, gold, {0.943359f, 0.000488281f}},
        {Engine::Vector3{1135.0f, 1497.0f, 0.0f}, gold, {0.943359f, 0.135254f}},
    }};
    const std::array<std::uint32_t, 6> triangles{0, 1, 2, 2, 3, 0};
    DrawList list;
    list.Add(texture, corners, triangles);
    const Engine::Render::Image frame = backend->Capture(list, Engine::Color::black());
    const std::size_t inside = (1300u * 1179u + 600u) * 4u;
    EXPECT_EQ(frame.rgba[inside], 255);
    EXPECT_EQ(frame.rgba[inside + 1], 210) << "tinted by the quad's colour";
    EXPECT_EQ(frame.rgba[inside + 2], 50);
    const std::size_t outside = (1100u * 1179u + 600u) * 4u;
    EXPECT_EQ(frame.rgba[outside], 0);
    registry.Release(texture);
}

TEST_F(RenderSystemTest, ChangedAndReleasedTexturesAreUploadedAgainOrSkipped) {
    auto& registry = Engine::Render::TextureRegistry::Instance();
    const auto texture = registry.Create({1, 1, {255, 0, 0, 255}, 1});
    auto& sprite = scene().CreateGameObject("s").AddComponent<Engine::Render::SpriteRenderer>(
        Engine::Render::Sprite::Create(texture, {}, {0.5f, 0.5f}, 1.0f));
    EXPECT_EQ(At(Frame(), {0.0f, 0.0f}), kRed);
    // The id stays the same and only the pixels change, so the next frame must not reuse what was
    // uploaded for the red image.
    registry.Update(texture, {1, 1, {0, 255, 0, 255}, 1});
    EXPECT_EQ(At(Frame(), {0.0f, 0.0f}), kGreen);
    // The sprite still names the released texture; it is skipped and the blue background shows.
    registry.Release(texture);
    EXPECT_EQ(At(Frame(), {0.0f, 0.0f}), kBlue);
    sprite.enabled(false);
}

TEST_F(RenderSystemTest, ScreenReportsTheBackendAndScreenshotsArePngFiles) {
    EXPECT_EQ(Engine::Render::Screen::width(), kWidth);
    EXPECT_EQ(Engine::Render::Screen::height(), kHeight);
    EXPECT_FLOAT_EQ(Engine::Render::Screen::dpi(), 96.0f);

    Testing::TempDir dir;
    const auto path = dir.Path() / "shot.png";
    // The call only asks for a screenshot; the file is written by the next frame.
    EXPECT_TRUE(render().Screenshot(path.string()));
    runtime.Frame();
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good());
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with a byte outside ASCII, followed by the letters P, N and G, hence the
    // offset of one.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 50u);
}

TEST_F(RenderSystemTest, ATargetThatOnlySavesScreenshotsDrawsOnlyTheFramesItSaves) {
    std::vector<int> log;
    Recorder producer(log, 1);
    render().RegisterProducer(producer, 10);
    backend->drawOnlyScreenshots(true);
    runtime.RunFrames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Engine::Render::Screen::width(), kWidth) << "the screen is still the target's";

    Testing::TempDir dir;
    const auto path = dir.Path() / "shot.png";
    EXPECT_TRUE(render().Screenshot(path.string()));
    // One of the three frames is drawn, the one that saves the file, so the producer is logged
    // once.
    runtime.RunFrames(3);
    EXPECT_EQ(log, std::vector<int>{1});
    EXPECT_TRUE(std::filesystem::exists(path));
    render().UnregisterProducer(producer);
}

TEST(SdlWindow, OpensAPortraitWindowOnTheDummyVideoDriver) {
    // SDL reads this variable when its video part starts, so it has to be set before the window is
    // opened. With "dummy" no display is needed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Engine::Runtime runtime;
    auto window = Engine::Render::SdlBackend::OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->window(), nullptr);
    const Engine::Vector2 size = window->outputSize();
    EXPECT_NEAR(size.x / size.y, 540.0f / 1170.0f, 0.01f) << "portrait, shrunk to fit the display if needed";
    EXPECT_FLOAT_EQ(window->pixelDensity(), 1.0f);
    auto* backend = window.get();
    runtime.System<RenderSystem>().UseBackend(std::move(window));
    auto& camera = runtime.scenes().activeScene().CreateGameObject("camera").AddComponent<Engine::Render::Camera>();
    camera.backgroundColor(Engine::Color::red());
    runtime.Frame();
    const auto image = backend->Capture(runtime.System<RenderSystem>().lastFrame(), Engine::Color::red());
    EXPECT_EQ(image.rgba[0], 255);
    EXPECT_EQ(Engine::Render::Screen::width(), static_cast<int>(size.x));
}

}  // namespace
