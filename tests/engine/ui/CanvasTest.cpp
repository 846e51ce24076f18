#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/DrawList.h"
#include "engine/render/TextureRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::Canvas;
using Engine::UI::CanvasScaler;
using Engine::UI::Image;

TEST(CanvasScalerTest, ScaleFactorFollowsTheReferenceResolution) {
    struct Case {
        CanvasScaler::ScaleMode mode;
        Vector2 screen;
        float match;
        float expected;
    };
    // With a reference of 1080 x 1920, a 1080 x 2340 screen has a width ratio of 1 and a height
    // ratio of 1.21875. Match 0 takes the first and match 1 the second. Halfway is their geometric
    // mean, about 1.104, not the average 1.109. At 540 x 960 both ratios are 0.5, so the match
    // value makes no difference.
    const Case cases[] = {
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 2340}, 0.0f, 1.0f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 2340}, 1.0f, 2340.0f / 1920.0f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 2340}, 0.5f, std::sqrt(2340.0f / 1920.0f)},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {540, 960}, 0.3f, 0.5f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, {0, 960}, 0.0f, 1.0f},  // a minimised window
        {CanvasScaler::ScaleMode::ConstantPixelSize, {1080, 2340}, 0.0f, 2.0f},
    };
    Engine::Runtime runtime;
    auto& scaler = runtime.scenes().activeScene().CreateGameObject("canvas").AddComponent<CanvasScaler>();
    scaler.referenceResolution({1080, 1920});
    // Matters for the ConstantPixelSize row alone. The rows that scale with the screen must come
    // out as if it were not set.
    scaler.scaleFactor(2.0f);
    for (const Case& c : cases) {
        scaler.uiScaleMode(c.mode);
        scaler.matchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f);
    }

    // Expand: the smaller ratio, so the reference layout fits either way up.
    scaler.uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.screenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NEAR(scaler.ScaleFactorFor({1080, 2340}), 1.0f, 1e-5f) << "a tall phone: by width";
    // The ratios here are 2.17 by width and 0.5625 by height. Match is still 0 from the last row,
    // which would pick the width, so this line shows that Expand overrides it. The tall phone
    // gives 1.0 under both rules.
    EXPECT_NEAR(scaler.ScaleFactorFor({2340, 1080}), 1080.0f / 1920.0f, 1e-5f) << "on its side: by height";
}

class CanvasTest : public UiTesting::UiTest {};

TEST_F(CanvasTest, ARootCanvasCoversTheScreenInScaledUnitsAndReportsChanges) {
    Engine::GameObject& object = scene().CreateGameObject("Canvas");
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.referenceResolution({500, 1000});
    auto& canvas = object.AddComponent<Canvas>();
    // The factor is right as soon as the canvas is added, before any update. The fixture's screen
    // is twice the reference in both directions.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    EXPECT_EQ(RectOf(object).rect().size(), Vector2(500, 1000));
    // The rectangle is measured in scaled units but world corners are in pixels, so 500 x 1000 at
    // a factor of 2 puts the upper right corner at (1000, 2000).
    EXPECT_EQ(RectOf(object).GetWorldCorners()[2], Vector3(1000, 2000));

    int changes = 0;
    canvas.changed().AddListener([&changes] { ++changes; });
    // An update in which the screen stays the same must not notify.
    Update();
    EXPECT_EQ(changes, 0);

    Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{2000, 1000, 420.0f, std::nullopt});
    // Two updates after one screen change tell a notification per change from one per frame. The
    // new size of 2000 / 4 by 1000 / 4 gives the 500 x 250 below.
    Update();
    Update();
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 4.0f);  // width ratio (match 0)
    EXPECT_EQ(RectOf(object).rect().size(), Vector2(500, 250));
}

TEST_F(CanvasTest, DrawsGraphicsInPixelsTopDownBatchedByTextureWithGroupAlpha) {
    Engine::GameObject& canvasObject = MakeCanvas();
    Engine::GameObject& panel = MakeRect("panel", canvasObject, {0, 0}, {1000, 2000});
    auto& group = panel.AddComponent<Engine::UI::CanvasGroup>();
    auto& first = MakeRect("first", panel, {10, 20}, {30, 40}).AddComponent<Image>();
    MakeRect("second", panel, {100, 100}, {10, 10}).AddComponent<Image>();
    // Sits between white images in sibling order. Later siblings draw on top, so "last" may not be
    // merged into the first white batch, and three commands result.
    auto& textured = MakeRect("textured", panel, {200, 200}, {10, 10}).AddComponent<Image>();
    // Not an atlas image, so it stays a texture of its own.
    constexpr Engine::Render::TextureId kOwnTexture = 0xfffffff0u;
    textured.texture(kOwnTexture);
    MakeRect("last", panel, {300, 300}, {10, 10}).AddComponent<Image>();
    first.color({1, 0, 0, 1});
    // Set on the parent panel, so it reaches the images by inheritance. An opaque colour at half
    // alpha is 127.5, which rounds to the 128 expected below.
    group.alpha(0.5f);

    Engine::Render::DrawList list;
    canvasObject.GetComponent<Canvas>()->Draw(list, {UiTesting::kScreenWidth, UiTesting::kScreenHeight});

    // White (two images), the own texture, white again; white is drawn
    // from its atlas page.
    const auto* white = Engine::Render::TextureRegistry::Instance().placement(Engine::Render::kWhiteTexture);
    ASSERT_NE(white, nullptr);
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].texture, white->page);
    // Two images of two triangles each, three indices per triangle.
    EXPECT_EQ(list.commands()[0].indexCount, 12u);
    EXPECT_EQ(list.commands()[1].texture, kOwnTexture);
    const Engine::UI::UIVertex& bottomLeft = list.vertices()[0];
    // The image's lower left corner is at (10, 20) with y up, which is 1980 from the top of a 2000
    // pixel screen. The opposite corner, checked further down, adds the size of 30 x 40 and so
    // lies at (40, 60) before the flip.
    EXPECT_EQ(bottomLeft.position, Vector3(10, 2000 - 20));
    EXPECT_EQ(bottomLeft.uv0, Vector2(white->uv.xMin(), white->uv.yMax()));  // the draw list's uv run top down
    EXPECT_EQ(list.vertices()[2].position, Vector3(40, 2000 - 60));
    EXPECT_EQ(bottomLeft.color, Engine::Color32(255, 0, 0, 128));
}

TEST_F(CanvasTest, NestedCanvasesDrawWithTheirParentUnlessTheyOverrideSorting) {
    Engine::GameObject& root = MakeCanvas();
    MakeRect("back", root, {0, 0}, {10, 10}).AddComponent<Image>();
    Engine::GameObject& nestedObject = MakeRect("nested", root, {0, 0}, {10, 10});
    auto& nested = nestedObject.AddComponent<Canvas>();
    MakeRect("front", nestedObject, {0, 0}, {10, 10}).AddComponent<Image>();
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(&nested.rootCanvas(), root.GetComponent<Canvas>());

    std::vector<Engine::UI::CanvasGraphic> drawn;
    // The nested canvas does not sort for itself yet, so its "front" image is gathered together
    // with the root's "back".
    root.GetComponent<Canvas>()->CollectGraphics(drawn);
    EXPECT_EQ(drawn.size(), 2u);

    nested.overrideSorting(true);
    // The same vector is passed again without clearing it. A count of 1 here and after the next
    // call shows that collecting replaces the old contents instead of appending to them.
    root.GetComponent<Canvas>()->CollectGraphics(drawn);
    EXPECT_EQ(drawn.size(), 1u);
    nested.CollectGraphics(drawn);
    EXPECT_EQ(drawn.size(), 1u);
}

// Counts the size notifications of its object's rectangle.
class SizeListener final : public Engine::Component, public Engine::UI::IRectTransformListener {
public:
    void OnRectTransformDimensionsChange() override { ++count; }
    int count = 0;
};

TEST_F(CanvasTest, TheUpdateFindsTheRectanglesWhoseHierarchyChangedBehindTheirBacks) {
    Engine::GameObject& canvasObject = MakeCanvas();
    Update();
    struct Case {
        const char* name;
        // Builds the object under test away from the canvas's rectangles.
        std::function<Engine::GameObject&()> build;
        // Changes the hierarchy without reading any rectangle; updates between.
        std::function<void(Engine::GameObject&)> change;
    };
    const auto stretched = [this](const char* name, Engine::GameObject& parent) -> Engine::GameObject& {
        Engine::GameObject& object = MakeRect(name, parent, {0, 0}, {0, 0});
        RectOf(object).anchorMax({1, 1});
        object.AddComponent<SizeListener>();
        return object;
    };
    const Case cases[] = {
        {"re-parented under the canvas",
         [&]() -> Engine::GameObject& {
             return stretched("moved", MakeRect("away", scene().CreateGameObject("root"), {0, 0}, {60, 60}));
         },
         [&](Engine::GameObject& object) {
             object.transform().SetParent(&MakeRect("frame", canvasObject, {0, 0}, {300, 200}).transform(), false);
         }},
        {"re-parented while inactive, then activated",
         [&]() -> Engine::GameObject& {
             return stretched("hidden", MakeRect("away", scene().CreateGameObject("root"), {0, 0}, {60, 60}));
         },
         [&](Engine::GameObject& object) {
             object.SetActive(false);
             object.transform().SetParent(&MakeRect("frame", canvasObject, {0, 0}, {300, 200}).transform(), false);
             Update();
             object.SetActive(true);
         }},
        {"given a rectangle below an unchanged parent",
         [&]() -> Engine::GameObject& {
             return scene().CreateGameObject("bare", &MakeRect("frame", canvasObject, {0, 0}, {300, 200}).transform());
         },
         [](Engine::GameObject& object) {
             object.AddComponent<SizeListener>();
             object.AddComponent<Engine::UI::RectTransform>();
         }},
        {"its parent's rectangle destroyed",
         [&]() -> Engine::GameObject& {
             return stretched("orphan", MakeRect("frame", canvasObject, {0, 0}, {300, 200}));
         },
         [&](Engine::GameObject& object) {
             Engine::Destroy(RectOf(object.transform().parent()->gameObject()));
             runtime.RunFrames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject& object = c.build();
        Update();
        const SizeListener* listener = object.GetComponent<SizeListener>();
        const int before = listener != nullptr ? listener->count : 0;
        c.change(object);
        Update();
        ASSERT_NE(object.GetComponent<SizeListener>(), nullptr);
        EXPECT_EQ(object.GetComponent<SizeListener>()->count, before + 1);
    }
}

}  // namespace
