/*
 * Checks text from its size to its pixels. RasterizeText puts an image in the TextureRegistry,
 * where the test looks it up by the returned texture; MeasureText is compared between styles with
 * and without a wrap width; and a text component is drawn into an offscreen frame that is sampled
 * point by point. Sizes are mostly tested as bounds, so the checks don't depend on exact glyph
 * metrics.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Text.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureRegistry.h"

namespace {

using Engine::Render::MeasureText;
using Engine::Render::RasterizeText;
using Engine::Render::TextAlignment;
using Engine::Render::TextStyle;
using Engine::Render::TextureRegistry;

// Index 3 and the step of 4 pick out the alpha byte of each RGBA pixel. Alpha must exceed 128, so
// the faint edge pixels of smoothed glyphs don't count.
int CoveredPixels(const Engine::Render::Image& image) {
    int covered = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) covered += image.rgba[i] > 128 ? 1 : 0;
    return covered;
}

TEST(Text, RasterizesUtf8IntoCachedWhiteImagesWithoutAWindow) {
    const TextStyle style{32, false, TextAlignment::Left, 0};
    const auto image = RasterizeText(style, "Größe 42");
    ASSERT_NE(image.texture, Engine::Render::kWhiteTexture);
    EXPECT_GT(image.size.x, 64.0f);
    EXPECT_GT(image.size.y, 30.0f);
    const auto* pixels = TextureRegistry::Instance().Find(image.texture);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, static_cast<int>(image.size.x));
    EXPECT_GT(CoveredPixels(*pixels), 100);
    EXPECT_EQ(pixels->rgba[0], 255) << "colour comes from the vertex; the image is white";

    EXPECT_EQ(RasterizeText(style, "Größe 42").texture, image.texture) << "cached";
    EXPECT_NE(RasterizeText({32, true, TextAlignment::Left, 0}, "Größe 42").texture, image.texture);
    EXPECT_GT(MeasureText(style, "Größe 42 and more").x, image.size.x);
    EXPECT_EQ(RasterizeText(style, "").size, Engine::Vector2());
}

TEST(Text, WrapsAtTheWidthAndAtNewlines) {
    const TextStyle oneLine{24, false, TextAlignment::Center, 0};
    const TextStyle wrapped{24, false, TextAlignment::Center, 120};
    const char* text = "a long sentence that needs several lines";
    const auto single = MeasureText(oneLine, text);
    const auto narrow = MeasureText(wrapped, text);
    EXPECT_LE(narrow.x, 120.0f);
    // The factor 2.5 rules out a break into just two lines, yet leaves room for a line step a
    // little smaller than the height of a single line.
    EXPECT_GE(narrow.y, single.y * 2.5f);
    EXPECT_GE(MeasureText(oneLine, "one\ntwo").y, single.y * 1.8f);
}

class WorldTextTest : public RenderTesting::OffscreenFixture {};

TEST_F(WorldTextTest, TextRenderersDrawInTheirColourAroundTheirObject) {
    auto& text = scene().CreateGameObject("damage").AddComponent<Engine::Render::TextRenderer>("88");
    text.fontSize(2.0f);
    text.color(Engine::Color::red());
    const auto image = Frame();
    int red = 0;
    for (float x = -1.5f; x <= 1.5f; x += 0.1f) {
        for (float y = -1.0f; y <= 1.0f; y += 0.1f) red += At(image, {x, y}) == RenderTesting::kRed ? 1 : 0;
    }
    EXPECT_GT(red, 20);
    // Three units up is well outside the sampled text, so this pixel must show no red.
    EXPECT_EQ(At(image, {0.0f, 3.0f}), RenderTesting::kBlue);
}

}  // namespace
