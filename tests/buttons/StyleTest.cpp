/*
 * Tests how style objects get onto a button's graphics. A stylizer holds a style and the parts it
 * writes to; setting a style applies it first and then notifies listeners. A style feedback sits
 * on top and swaps the stylizer's style as the button is pressed, released or enabled. The fixture
 * builds polygons for the six roles of a button, and these note requests for new geometry, which
 * makes the order of writes visible. Settings can be read back at once, but mesh data and cache
 * keys change only when the canvas is updated.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "buttons/ColorStyleFeedback.h"
#include "buttons/ColorStylizer.h"
#include "buttons/CompositionStylizer.h"
#include "buttons/RoundingStylizer.h"
#include "buttons/SizeStyleFeedback.h"
#include "buttons/SizeStylizer.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "polygons/ProceduralPolygonStyle.h"
#include "polygons/RoundingStyle.h"
#include "styles/AStylizer.h"
#include "tests/buttons/ButtonsFixture.h"

namespace {

using ButtonsTesting::Journal;
using Engine::Color;
using Engine::GameObject;
using QModules::Buttons::ButtonPolygons;
using QModules::Buttons::ColorStyle;
using QModules::Buttons::ColorStylizer;
using QModules::Buttons::FeedbackReactions;
using QModules::Buttons::QButtonUI;
using QModules::ProceduralPolygons::ProceduralPolygon;
using QModules::ProceduralPolygons::ProceduralPolygonStyle;

// Notes its name each time it is asked for new geometry while the journal
// is open.
class JournalPolygon final : public ProceduralPolygon {
public:
    explicit JournalPolygon(Journal& journal) : m_journal(journal) {}
    void SetVerticesDirty() override {
        // One style write may ask for geometry several times in a row, so repeats of the last name
        // are dropped. The journal then shows the order of the roles, not the number of requests.
        if (open && (m_journal.empty() || m_journal.back() != gameObject().name()))
            m_journal.push_back(gameObject().name());
        // The base call runs whether or not anything was noted; without it the polygon would not
        // be rebuilt at the next draw.
        ProceduralPolygon::SetVerticesDirty();
    }
    // Closed at first, so that requests made while the polygons are being set up stay out of the
    // journal.
    bool open = false;

private:
    Journal& m_journal;
};

class StyleTest : public ButtonsTesting::ButtonsTest {
protected:
    JournalPolygon& MakePolygon(const std::string& name, GameObject& parent) {
        GameObject& object = scene().CreateGameObject(name, &parent.transform());
        auto& polygon = object.AddComponent<JournalPolygon>(journal);
        // Remembered so that the journal can later be opened for every polygon of the test at
        // once. The scene object keeps the component; this is a plain pointer.
        m_polygons.push_back(&polygon);
        return polygon;
    }

    // The six role graphics, as children of `parent`.
    ButtonPolygons MakePolygons(GameObject& parent) {
        // The elements of a braced list are evaluated from left to right, so the polygons are also
        // created in this order, the same one the tests expect for style writes.
        return {&MakePolygon("background", parent), &MakePolygon("top", parent),   &MakePolygon("bottom", parent),
                &MakePolygon("foreground", parent), &MakePolygon("flare", parent), &MakePolygon("overlay", parent)};
    }

    // From now on the polygons note each request for new geometry.
    void OpenJournal() {
        // May be called again within a test: it empties the journal, and polygons that are already
        // open stay open.
        journal.clear();
        for (JournalPolygon* polygon : m_polygons) polygon->open = true;
    }

    // A polygon look with this body colour and the other parts as a fresh
    // polygon has them.
    static std::shared_ptr<const ProceduralPolygonStyle> Look(Color body) {
        using namespace QModules::ProceduralPolygons;
        auto look = std::make_shared<ProceduralPolygonStyle>();
        auto bodyStyle = std::make_shared<BodyStyle>();
        // The body colour is the one value that varies, so comparing body colours is enough to
        // tell two looks apart.
        bodyStyle->body = BodySettings::Colored(body);
        look->bodyStyle = bodyStyle;
        look->strokeStyle = std::make_shared<StrokeStyle>();
        look->shadowStyle = std::make_shared<ShadowStyle>();
        auto corners = std::make_shared<CornersStyle>();
        // One white entry for each of the four corners.
        corners->cornersColors.assign(4, Color::white());
        look->cornersStyle = corners;
        return look;
    }

    // A button style with the same polygon style for all six roles.
    template <class Style, class PolygonStyle>
    static std::shared_ptr<const Style> Everywhere(const PolygonStyle& polygonStyle) {
        auto style = std::make_shared<Style>();
        // The six roles point to one shared polygon style and not to copies. A test that wants to
        // drop a role replaces that pointer in its own copy of the button style.
        style->backgroundStyle = style->topStyle = style->bottomStyle = polygonStyle;
        style->foregroundStyle = style->flareStyle = style->overlayStyle = polygonStyle;
        return style;
    }

    static std::shared_ptr<const ColorStyle> Colors(Color body) { return Everywhere<ColorStyle>(Look(body)); }

    // Reads the polygon's settings and not its mesh, so a new style is visible here before
    // anything is drawn.
    static Color BodyColor(const ProceduralPolygon& polygon) { return polygon.GetBodySettings().color(); }

    // Runs the pending canvas rebuild directly, without stepping a frame. Checks on vertices or
    // mesh keys need this call first.
    static void Draw() { Engine::UI::CanvasUpdateRegistry::Instance().PerformUpdate(); }

private:
    std::vector<JournalPolygon*> m_polygons;
};

// Carries no data, since the tests with it care about when a style is applied and not about what
// it contains.
struct PlainStyle final : QModules::Stylizer::AStyle {};

class CountingStylizer final : public QModules::Stylizer::AStylizer<PlainStyle> {
public:
    explicit CountingStylizer(StylePtr style) : AStylizer(std::move(style)) {}
    // Counting instead of drawing lets a test compare the number of applications with the number
    // of notifications.
    void ApplyStyle() override { ++applied; }
    int applied = 0;
};

TEST_F(StyleTest, WritingAStyleAppliesItAndNotifiesEveryTimeButNoneDoesNothing) {
    const auto stored = std::make_shared<const PlainStyle>();
    auto& stylizer = scene().CreateGameObject("styled").AddComponent<CountingStylizer>(stored);
    EXPECT_EQ(stylizer.style(), stored);
    // A style passed to the constructor is just stored; whoever builds the stylizer must not
    // expect the graphics to change yet.
    EXPECT_EQ(stylizer.applied, 0);  // the stored style is not applied by itself

    const auto other = std::make_shared<const PlainStyle>();
    int notified = 0;
    stylizer.OnStyleChanged().AddListener([&] {
        ++notified;
        EXPECT_EQ(stylizer.style(), other);
        // Checked inside the listener, because the order matters: by the time it runs, the new
        // style is stored and has already been applied.
        EXPECT_EQ(stylizer.applied, notified);
    });
    stylizer.style(other);
    // Writing the same style again is not skipped, so both counters go from 1 to 2.
    stylizer.style(other);
    EXPECT_EQ(notified, 2);
    // An empty style is stored, but it is neither applied nor announced, so both counters stay at
    // 2.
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
    const std::array roles{polygons.background, polygons.top,   polygons.bottom,
                           polygons.foreground, polygons.flare, polygons.overlay};
    // Works off the rebuilds caused by creating the polygons before the journal opens.
    Draw();

    OpenJournal();
    int notified = 0;
    colors.OnStyleChanged().AddListener([&] {
        ++notified;
        // These checks run during the notification, so they fail if a listener could see a button
        // with some roles still in the old style.
        EXPECT_EQ(journal, allRoles);
        for (const auto& polygon : roles) EXPECT_EQ(BodyColor(*polygon), Color::red()) << polygon->gameObject().name();
    });
    colors.style(Colors(Color::red()));
    EXPECT_EQ(notified, 1);
    // What the polygons draw next is the new look.
    Draw();
    // Goes beyond the settings to the vertices, to prove that the colour write really led to a new
    // mesh.
    EXPECT_EQ(polygons.overlay->mesh().vertices()[0].color, (Engine::Color32{255, 0, 0, 255}));

    OpenJournal();
    auto round = std::make_shared<QModules::ProceduralPolygons::RoundingStyle>();
    // The flag marks the value as a share and not a length, so 1.0 stands for full rounding on
    // each of the four corners.
    round->cornersRoundings.assign(4, {true, 1.0f});
    button.AddComponent<QModules::Buttons::RoundingStylizer>(polygons).style(
        Everywhere<QModules::Buttons::RoundingStyle>(round));
    EXPECT_EQ(journal, allRoles);
    for (const auto& polygon : roles) {
        EXPECT_TRUE(polygon->corners()[0].isPercentValue);
        EXPECT_EQ(polygon->corners()[0].value, 1.0f);
        EXPECT_EQ(BodyColor(*polygon), Color::red()) << "roundings leave the colours alone";
    }

    // A role the button lacks, or a polygon style the button style lacks, is
    // skipped.
    OpenJournal();
    // A copy is changed because the style made by the helper is constant. Top now lacks a style
    // and flare lacks a graphic, which covers both ways a role can be missing.
    auto partial = std::make_shared<ColorStyle>(*Colors(Color::blue()));
    partial->topStyle = nullptr;
    ButtonPolygons fewer = polygons;
    fewer.flare = nullptr;
    button.AddComponent<ColorStylizer>(fewer).style(partial);
    EXPECT_EQ(journal, (Journal{"background", "bottom", "foreground", "overlay"}));
    // Both skipped roles keep the red from before; a missing style does not reset a graphic to
    // some default.
    EXPECT_EQ(BodyColor(*polygons.top), Color::red());
    EXPECT_EQ(BodyColor(*polygons.flare), Color::red());
}

TEST_F(StyleTest, ACompositionSwitchesGraphicsButLeavesTheOverlayAlone) {
    GameObject& button = scene().CreateGameObject("button", &canvas.transform());
    const ButtonPolygons polygons = MakePolygons(button);
    // Overlay and top start out switched off, so the test can tell a graphic that is left alone
    // from one that is switched on.
    polygons.overlay->enabled(false);
    polygons.top->enabled(false);
    Draw();
    // The flare must hold a key at this point, or the later check that it has given it up would
    // prove nothing.
    ASSERT_TRUE(polygons.flare->key().has_value());

    auto composition = std::make_shared<QModules::Buttons::CompositionStyle>();
    composition->hasFlare = false;
    button.AddComponent<QModules::Buttons::CompositionStylizer>(polygons).style(composition);
    EXPECT_TRUE(polygons.background->enabled());
    EXPECT_TRUE(polygons.top->enabled());
    EXPECT_TRUE(polygons.bottom->enabled());
    EXPECT_TRUE(polygons.foreground->enabled());
    EXPECT_FALSE(polygons.flare->enabled());
    // Still off as set above, while the equally disabled top was switched on by the same style.
    EXPECT_FALSE(polygons.overlay->enabled());
    // The hidden flare gives up its share of the cached mesh; the shown top
    // takes one at the next draw.
    EXPECT_FALSE(polygons.flare->key().has_value());
    Draw();
    EXPECT_TRUE(polygons.top->key().has_value());
}

TEST_F(StyleTest, ASizeStyleScalesBodyAndOverlayTogetherAndTheContentOnItsOwn) {
    using QModules::UIGoodies::LayoutRectScaler;
    GameObject& button = scene().CreateGameObject("button", &canvas.transform());
    button.AddComponent<Engine::UI::RectTransform>();
    // Makes one child of the button with a scaler on it; the three parts differ in nothing but
    // their names.
    auto scaler = [&](const std::string& name) {
        return &scene().CreateGameObject(name, &button.transform()).AddComponent<LayoutRectScaler>();
    };
    const QModules::Buttons::SizeStylizer::Parts parts{scaler("body"), scaler("overlay"), scaler("content")};
    auto size = std::make_shared<QModules::Buttons::SizeStyle>();
    // Only the body size is set. The content keeps its default of 1.0, which shows that the two
    // sizes are independent.
    size->bodySize = 0.8f;
    button.AddComponent<QModules::Buttons::SizeStylizer>(parts).style(size);
    EXPECT_FLOAT_EQ(parts.body->scale(), 0.8f);
    EXPECT_FLOAT_EQ(parts.overlay->scale(), 0.8f);
    EXPECT_FLOAT_EQ(parts.content->scale(), 1.0f);
    // The scaler passes its value on to the transform, so the part really shrinks to 0.8.
    EXPECT_FLOAT_EQ(parts.body->transform().localScale().x, 0.8f);
}

TEST_F(StyleTest, AStyleFeedbackShowsThePressedStyleAndRestoresTheDefaultOnReleaseAndEnable) {
    const Color idle = Color::white();
    const Color pressed{0.5f, 0.5f, 0.5f, 1};
    const Color game = Color::blue();
    ButtonPolygons polygons;
    // Filled in by the callback below, because the polygons and the stylizer can be made only once
    // the button's object exists.
    ColorStylizer* stylizer = nullptr;
    QButtonUI& button = MakeButton("button", {0, 0}, {}, [&](GameObject& object) {
        polygons = MakePolygons(object);
        // The idle style is stored here without being applied, yet it is already the default that
        // the first release returns to.
        stylizer = &object.AddComponent<ColorStylizer>(polygons, Colors(idle));
        object.AddComponent<QModules::Buttons::ColorStyleFeedback>(
            FeedbackReactions<ColorStylizer::StylePtr>{.press = Colors(pressed)});
    });
    const ProceduralPolygon& background = *polygons.background;
    const Engine::Vector2 onButton{50, 50};

    Down(onButton);
    EXPECT_EQ(BodyColor(background), pressed);
    Up(onButton);
    // The feedback has data for the press alone. Going back to the default is its own doing and
    // needs no release entry.
    EXPECT_EQ(BodyColor(background), idle);

    // A style the game gives the idle button becomes the look to return to.
    stylizer->style(Colors(game));
    Down(onButton);
    EXPECT_EQ(BodyColor(background), pressed);
    Up(onButton);
    EXPECT_EQ(BodyColor(background), game);

    // Switched off while held: no release, but enabling restores the default.
    Down(onButton);
    button.enabled(false);
    // Switching off leaves the pressed look in place, as there is no reaction for the disabled
    // event and no release arrives.
    EXPECT_EQ(BodyColor(background), pressed);
    button.enabled(true);
    // The default survived the interrupted press: enabling brings back blue and neither the
    // pressed grey nor the first white.
    EXPECT_EQ(BodyColor(background), game);
}

TEST_F(StyleTest, AStyleFeedbackWithoutItsStylizerWarnsAndDoesNothing) {
    // Must exist before the button is made, since the missing stylizer is reported during setup.
    Engine::ScopedLogCapture log;
    MakeButton("bare", {0, 0}, {}, [](GameObject& object) {
        object.AddComponent<QModules::Buttons::SizeStyleFeedback>(
            FeedbackReactions<QModules::Buttons::SizeStylizer::StylePtr>{
                .press = std::make_shared<QModules::Buttons::SizeStyle>()});
    });
    // Exactly one warning is expected, and it is counted before the button is touched.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
    // The press has a style to show but no stylizer to give it to. The test passes if the tap
    // simply runs through.
    Down({50, 50});
    Up({50, 50});
}

}  // namespace
