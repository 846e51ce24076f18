#include <gtest/gtest.h>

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
    low.onDraw = [&] {
        render().UnregisterProducer(high);
        render().RegisterProducer(late, 30);
    };
    runtime.Frame();
    EXPECT_EQ(log, (std::vector<int>{1, 2})) << "unregistered at once, registered from the next frame";
    EXPECT_EQ(low.size, Engine::Vector2(kWidth, kHeight));
    low.onDraw = nullptr;
    log.clear();
    runtime.Frame();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 4}));
    render().UnregisterProducer(low);
    render().UnregisterProducer(same);
    render().UnregisterProducer(late);
}

TEST_F(RenderSystemTest, ChangedAndReleasedTexturesAreUploadedAgainOrSkipped) {
    auto& registry = Engine::Render::TextureRegistry::Instance();
    const auto texture = registry.Create({1, 1, {255, 0, 0, 255}, 1});
    auto& sprite = scene().CreateGameObject("s").AddComponent<Engine::Render::SpriteRenderer>(
        Engine::Render::Sprite::Create(texture, {}, {0.5f, 0.5f}, 1.0f));
    EXPECT_EQ(At(Frame(), {0.0f, 0.0f}), kRed);
    registry.Update(texture, {1, 1, {0, 255, 0, 255}, 1});
    EXPECT_EQ(At(Frame(), {0.0f, 0.0f}), kGreen);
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
    EXPECT_TRUE(render().Screenshot(path.string()));
    runtime.Frame();
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file.good());
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 50u);
}

TEST(SdlWindow, OpensAPortraitWindowOnTheDummyVideoDriver) {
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
