#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "buttons/ColorStyleFeedback.h"
#include "buttons/ColorStylizer.h"
#include "buttons/CompositionStylizer.h"
#include "buttons/RoundingStylizer.h"
#include "buttons/SizeStyleFeedback.h"
#include "buttons/SizeStylizer.h"
#include "buttons/stylizer/AStylizer.h"
#include "engine/core/Log.h"
#include "tests/buttons/ButtonsFixture.h"

namespace {

using ButtonsTesting::Journal;
using Engine::Color;
using Engine::GameObject;
using Engine::UI::Graphic;
using Engine::UI::Image;
using QModules::Buttons::ButtonPolygons;
using QModules::Buttons::ColorStyle;
using QModules::Buttons::ColorStylizer;
using QModules::Buttons::FeedbackReactions;
using QModules::Buttons::QButtonUI;

// Tints its graphic and notes the graphic's name.
class TintLook final : public QModules::Buttons::IPolygonLook {
public:
    TintLook(Journal& journal, Color color) : m_journal(journal), m_color(color) {}
    void ApplyTo(Graphic& polygon) const override {
        polygon.color(m_color);
        m_journal.push_back(polygon.gameObject().name());
    }

private:
    Journal& m_journal;
    Color m_color;
};

class StyleTest : public ButtonsTesting::ButtonsTest {
protected:
    Image& MakeImage(const std::string& name, GameObject& parent) {
        GameObject& object = scene().CreateGameObject(name, &parent.transform());
        return object.AddComponent<Image>();
    }

    // The six role graphics, as children of `parent`.
    ButtonPolygons MakePolygons(GameObject& parent) {
        return {&MakeImage("background", parent), &MakeImage("top", parent),        &MakeImage("bottom", parent),
                &MakeImage("foreground", parent), &MakeImage("flare", parent), &MakeImage("overlay", parent)};
    }

    // A style whose six looks tint their graphics in `color`.
    template <class Style>
    std::shared_ptr<const Style> TintStyle(Color color) {
        auto look = std::make_shared<TintLook>(journal, color);
        auto style = std::make_shared<Style>();
        style->backgroundStyle = style->topStyle = style->bottomStyle = look;
        style->foregroundStyle = style->flareStyle = style->overlayStyle = look;
        return style;
    }
};

struct PlainStyle final : QModules::Stylizer::AStyle {};

class CountingStylizer final : public QModules::Stylizer::AStylizer<PlainStyle> {
public:
    explicit CountingStylizer(StylePtr style) : AStylizer(std::move(style)) {}
    void ApplyStyle() override { ++applied; }
    int applied = 0;
};

TEST_F(StyleTest, WritingAStyleAppliesItAndNotifiesEveryTimeButNoneDoesNothing) {
    const auto stored = std::make_shared<const PlainStyle>();
    auto& stylizer = scene().CreateGameObject("styled").AddComponent<CountingStylizer>(stored);
    EXPECT_EQ(stylizer.style(), stored);
    EXPECT_EQ(stylizer.applied, 0);  // the stored style is not applied by itself

    const auto other = std::make_shared<const PlainStyle>();
    int notified = 0;
    stylizer.OnStyleChanged().AddListener([&] {
        ++notified;
        EXPECT_EQ(stylizer.style(), other);
        EXPECT_EQ(stylizer.applied, notified);
    });
    stylizer.style(other);
    stylizer.style(other);
    EXPECT_EQ(notified, 2);
    stylizer.style(nullptr);
    EXPECT_EQ(stylizer.style(), nullptr);
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(stylizer.applied, 2);
}

TEST_F(StyleTest, ColourAndRoundingStylizersWriteEveryRoleInOrderBeforeNotifying) {
    GameObject& button = scene().CreateGameObject("button", &canvas.transform());
    const ButtonPolygons polygons = MakePolygons(button);
    auto& colors = button.AddComponent<ColorStylizer>(polygons);
    const Journal allRoles{"background", "top", "bottom", "foreground", "flare", "overlay"};

    int notified = 0;
    colors.OnStyleChanged().AddListener([&] {
        ++notified;
        EXPECT_EQ(journal, allRoles);
    });
    colors.style(TintStyle<ColorStyle>(Color{1, 0, 0, 1}));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(polygons.overlay->color(), (Color{1, 0, 0, 1}));

    journal.clear();
    auto& roundings = button.AddComponent<QModules::Buttons::RoundingStylizer>(polygons);
    roundings.style(TintStyle<QModules::Buttons::RoundingStyle>(Color{0, 1, 0, 1}));
    EXPECT_EQ(journal, allRoles);

    // A role the button lacks, or a look the style lacks, is skipped.
    journal.clear();
    auto partial = std::make_shared<ColorStyle>(*TintStyle<ColorStyle>(Color{0, 0, 1, 1}));
    partial->topStyle = nullptr;
    ButtonPolygons fewer = polygons;
    fewer.flare = nullptr;
    button.AddComponent<ColorStylizer>(fewer).style(partial);
    EXPECT_EQ(journal, (Journal{"background", "bottom", "foreground", "overlay"}));
}

TEST_F(StyleTest, ACompositionSwitchesGraphicsButLeavesTheOverlayAlone) {
    GameObject& button = scene().CreateGameObject("button", &canvas.transform());
    const ButtonPolygons polygons = MakePolygons(button);
    polygons.overlay->enabled(false);
    polygons.top->enabled(false);
    auto composition = std::make_shared<QModules::Buttons::CompositionStyle>();
    composition->hasFlare = false;
    button.AddComponent<QModules::Buttons::CompositionStylizer>(polygons).style(composition);
    EXPECT_TRUE(polygons.background->enabled());
    EXPECT_TRUE(polygons.top->enabled());
    EXPECT_TRUE(polygons.bottom->enabled());
    EXPECT_TRUE(polygons.foreground->enabled());
    EXPECT_FALSE(polygons.flare->enabled());
    EXPECT_FALSE(polygons.overlay->enabled());
}

TEST_F(StyleTest, ASizeStyleScalesBodyAndOverlayTogetherAndTheContentOnItsOwn) {
    using QModules::UIGoodies::LayoutRectScaler;
    GameObject& button = scene().CreateGameObject("button", &canvas.transform());
    button.AddComponent<Engine::UI::RectTransform>();
    auto scaler = [&](const std::string& name) {
        return &scene().CreateGameObject(name, &button.transform()).AddComponent<LayoutRectScaler>();
    };
    const QModules::Buttons::SizeStylizer::Parts parts{scaler("body"), scaler("overlay"), scaler("content")};
    auto size = std::make_shared<QModules::Buttons::SizeStyle>();
    size->bodySize = 0.8f;
    button.AddComponent<QModules::Buttons::SizeStylizer>(parts).style(size);
    EXPECT_FLOAT_EQ(parts.body->scale(), 0.8f);
    EXPECT_FLOAT_EQ(parts.overlay->scale(), 0.8f);
    EXPECT_FLOAT_EQ(parts.content->scale(), 1.0f);
    EXPECT_FLOAT_EQ(parts.body->transform().localScale().x, 0.8f);
}

TEST_F(StyleTest, AStyleFeedbackShowsThePressedStyleAndRestoresTheDefaultOnReleaseAndEnable) {
    const Color idle{1, 1, 1, 1};
    const Color pressed{0.5f, 0.5f, 0.5f, 1};
    const Color game{0, 0, 1, 1};
    ButtonPolygons polygons;
    ColorStylizer* stylizer = nullptr;
    QButtonUI& button = MakeButton("button", {0, 0}, {}, [&](GameObject& object) {
        polygons = MakePolygons(object);
        stylizer = &object.AddComponent<ColorStylizer>(polygons, TintStyle<ColorStyle>(idle));
        object.AddComponent<QModules::Buttons::ColorStyleFeedback>(
            FeedbackReactions<ColorStylizer::StylePtr>{.press = TintStyle<ColorStyle>(pressed)});
    });
    const Graphic& background = *polygons.background;
    const Engine::Vector2 onButton{50, 50};

    Down(onButton);
    EXPECT_EQ(background.color(), pressed);
    Up(onButton);
    EXPECT_EQ(background.color(), idle);

    // A style the game gives the idle button becomes the look to return to.
    stylizer->style(TintStyle<ColorStyle>(game));
    Down(onButton);
    EXPECT_EQ(background.color(), pressed);
    Up(onButton);
    EXPECT_EQ(background.color(), game);

    // Switched off while held: no release, but enabling restores the default.
    Down(onButton);
    button.enabled(false);
    EXPECT_EQ(background.color(), pressed);
    button.enabled(true);
    EXPECT_EQ(background.color(), game);
}

TEST_F(StyleTest, AStyleFeedbackWithoutItsStylizerWarnsAndDoesNothing) {
    Engine::ScopedLogCapture log;
    MakeButton("bare", {0, 0}, {}, [](GameObject& object) {
        object.AddComponent<QModules::Buttons::SizeStyleFeedback>(
            FeedbackReactions<QModules::Buttons::SizeStylizer::StylePtr>{
                .press = std::make_shared<QModules::Buttons::SizeStyle>()});
    });
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
    Down({50, 50});
    Up({50, 50});
}

}  // namespace
