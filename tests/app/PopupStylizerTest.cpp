/*
 * Builds a small popup in a simulated runtime, applies stylizers to it and checks both the final
 * state of its parts and the order in which they were touched. Polygons and witness components
 * append to one shared journal, so the position of an entry gives the order across different
 * objects. A test first finishes its setup, then calls OpenJournal and assigns a style, so that
 * setup noise stays out of the comparison. Drawing happens only through Draw, which the cached
 * mesh checks depend on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/popups/ColorStylizer.h"
#include "app/ui/popups/CompositionStylizer.h"
#include "app/ui/popups/RoundingStylizer.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "polygons/ProceduralPolygonStyle.h"
#include "polygons/RoundingStyle.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Journal = std::vector<std::string>;
using QModules::ProceduralPolygons::ProceduralPolygon;
namespace Popups = GameTemplate::UI::Popups;
namespace Polygons = QModules::ProceduralPolygons;

// Notes "<object> restyled" when asked for new geometry while the journal
// is open (once for a run of requests) and "<object> off" when disabled.
class JournalPolygon final : public ProceduralPolygon {
public:
    explicit JournalPolygon(Journal& journal) : m_journal(journal) {}
    // Compares with the last entry only, so requests for Background, Background, Header leave two
    // entries while Background, Header, Background leaves three. A stylizer that returns to an
    // earlier part is therefore still visible. The base call runs whether or not anything is
    // noted, so journaling does not change how the polygon updates.
    void SetVerticesDirty() override {
        const std::string entry = gameObject().name() + " restyled";
        if (open && (m_journal.empty() || m_journal.back() != entry)) m_journal.push_back(entry);
        ProceduralPolygon::SetVerticesDirty();
    }
    // Starts closed so that creating the polygon and the first draw leave no entries. OpenJournal
    // sets it, and it then stays set until the polygon is gone.
    bool open = false;

protected:
    // The note follows the base call, so it is written once the base class has finished its own
    // disabling. Unlike restyle notes, these are not merged.
    void OnDisable() override {
        ProceduralPolygon::OnDisable();
        if (open) m_journal.push_back(gameObject().name() + " off");
    }

private:
    Journal& m_journal;
};

// Notes "<object> off" when its object is deactivated.
class DeactivationWitness final : public Engine::Component {
public:
    explicit DeactivationWitness(Journal& journal) : m_journal(journal) {}

protected:
    // Has no open flag, so it writes from the moment it is added. OpenJournal still removes
    // earlier entries because it clears the shared journal.
    void OnDisable() override { m_journal.push_back(gameObject().name() + " off"); }

private:
    Journal& m_journal;
};

// A popup frame: a background panel, a header band and a body area drawn as
// polygons, and a close button beside them.
class PopupStylizerTest : public ::testing::Test {
protected:
    // The screen is simulated before the canvas is created. The closing Draw matters to the
    // composition test, which expects the background to have a mesh key before any style is
    // applied.
    PopupStylizerTest() {
        Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1000, 2000, 420.0f, std::nullopt});
        GameObject& canvas = scene().CreateGameObject("Canvas");
        canvas.AddComponent<Engine::UI::Canvas>();
        frame = &scene().CreateGameObject("Popup", &canvas.transform());
        // Braced initializers are evaluated left to right, so the objects are created in the order
        // background, header, body.
        polygons = {&Polygon("Background", *frame), &Polygon("Header", *frame), &Polygon("Body", *frame)};
        xButton = &scene().CreateGameObject("XButton", &frame->transform());
        Draw();
    }

    [[nodiscard]] Engine::Scene& scene() { return runtime.scenes().activeScene(); }

    // Keeps a non-owning pointer to each polygon so that OpenJournal can reach it; the scene owns
    // the object.
    JournalPolygon& Polygon(const std::string& name, GameObject& parent) {
        auto& polygon = scene().CreateGameObject(name, &parent.transform()).AddComponent<JournalPolygon>(journal);
        m_polygons.push_back(&polygon);
        return polygon;
    }

    // Can be called again within a test to begin a fresh stretch, since it empties the journal and
    // setting the flags twice does nothing more.
    void OpenJournal() {
        journal.clear();
        for (JournalPolygon* polygon : m_polygons) polygon->open = true;
    }

    static void Draw() { Engine::UI::CanvasUpdateRegistry::Instance().PerformUpdate(); }

    // Fills all four parts, but only the body colour varies, so that colour alone tells which look
    // reached a polygon.
    static std::shared_ptr<const Polygons::ProceduralPolygonStyle> Look(Color body) {
        auto bodyStyle = std::make_shared<Polygons::BodyStyle>();
        bodyStyle->body = Polygons::BodySettings::Colored(body);
        auto corners = std::make_shared<Polygons::CornersStyle>();
        corners->cornersColors.assign(4, Color::white());
        auto look = std::make_shared<Polygons::ProceduralPolygonStyle>();
        look->bodyStyle = bodyStyle;
        look->strokeStyle = std::make_shared<Polygons::StrokeStyle>();
        look->shadowStyle = std::make_shared<Polygons::ShadowStyle>();
        look->cornersStyle = corners;
        return look;
    }

    // All four corners get the same absolute value, so a test may check whichever corner index it
    // likes.
    static std::shared_ptr<const Polygons::RoundingStyle> Rounded(float value) {
        auto rounding = std::make_shared<Polygons::RoundingStyle>();
        rounding->cornersRoundings.assign(4, {false, value});
        return rounding;
    }

    // Reads the polygon's settings rather than drawn output, so no Draw is needed after a style is
    // assigned.
    static Color BodyColor(const ProceduralPolygon& polygon) { return polygon.GetBodySettings().color(); }

    // Declared before the runtime and so destroyed after it, which keeps the components'
    // references valid while the scene is torn down.
    Journal journal;
    Engine::Runtime runtime;
    GameObject* frame = nullptr;
    GameObject* xButton = nullptr;
    Popups::PopupPolygons polygons;

private:
    std::vector<JournalPolygon*> m_polygons;
};

TEST_F(PopupStylizerTest, ColourAndRoundingStylizersRestyleBackgroundHeaderAndBodyInOrder) {
    const Journal inOrder{"Background restyled", "Header restyled", "Body restyled"};
    auto colors = std::make_shared<Popups::ColorStyle>();
    colors->backgroundStyle = Look(Color::red());
    colors->headerStyle = Look(Color::green());
    colors->bodyStyle = Look(Color::blue());
    auto& colorStylizer = frame->AddComponent<Popups::ColorStylizer>(polygons, colors);
    EXPECT_EQ(BodyColor(*polygons.background), Color::white()) << "the stored look shows until a style is written";

    OpenJournal();
    int notified = 0;
    // Checking the journal inside the listener proves that all three parts were restyled before
    // the notification. The counter proves that the listener ran at all, since otherwise its inner
    // check would be skipped silently.
    colorStylizer.OnStyleChanged().AddListener([&] {
        ++notified;
        EXPECT_EQ(journal, inOrder);
    });
    // Passes the same pointer the stylizer was constructed with, so assigning an unchanged style
    // must still write it.
    colorStylizer.style(colors);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(BodyColor(*polygons.background), Color::red());
    EXPECT_EQ(BodyColor(*polygons.header), Color::green());
    EXPECT_EQ(BodyColor(*polygons.body), Color::blue());

    OpenJournal();
    auto roundings = std::make_shared<Popups::RoundingStyle>();
    roundings->backgroundStyle = Rounded(30);
    roundings->headerStyle = Rounded(20);
    roundings->bodyStyle = Rounded(10);
    frame->AddComponent<Popups::RoundingStylizer>(polygons).style(roundings);
    EXPECT_EQ(journal, inOrder);
    EXPECT_EQ(polygons.background->corners()[0].value, 30.0f);
    EXPECT_EQ(polygons.header->corners()[3].value, 20.0f);
    EXPECT_EQ(polygons.body->corners()[1].value, 10.0f);
    EXPECT_EQ(BodyColor(*polygons.header), Color::green()) << "roundings leave the colours alone";

    // A part without a style, or a frame without the part, is skipped.
    OpenJournal();
    // The copy keeps the blue body style, so the body is skipped for its missing polygon and the
    // header for its missing style. Only the background has both, which leaves one entry.
    auto partial = std::make_shared<Popups::ColorStyle>(*colors);
    partial->headerStyle = nullptr;
    partial->backgroundStyle = Look(Color::black());
    Popups::PopupPolygons withoutBody = polygons;
    withoutBody.body = nullptr;
    frame->AddComponent<Popups::ColorStylizer>(withoutBody).style(partial);
    EXPECT_EQ(journal, Journal{"Background restyled"});
}

TEST_F(PopupStylizerTest, CompositionDisablesTheBackgroundThenDeactivatesHeaderAndXButton) {
    xButton->AddComponent<DeactivationWitness>(journal);
    // Without a key here, the later check that the key is gone would prove nothing.
    ASSERT_TRUE(polygons.background->key().has_value());
    auto& stylizer = frame->AddComponent<Popups::CompositionStylizer>(
        Popups::CompositionStylizer::Definition{polygons.background, &polygons.header->gameObject(), xButton});

    auto bare = std::make_shared<Popups::CompositionStyle>();
    bare->hasBackground = false;
    bare->hasHeader = false;
    bare->hasXButton = false;
    OpenJournal();
    stylizer.style(bare);
    EXPECT_EQ(journal, (Journal{"Background off", "Header off", "XButton off"}));
    EXPECT_FALSE(polygons.background->enabled());
    EXPECT_TRUE(polygons.background->gameObject().activeSelf()) << "the background object stays active";
    EXPECT_FALSE(polygons.background->key().has_value()) << "its cached mesh is released";
    EXPECT_FALSE(polygons.header->gameObject().activeSelf());
    EXPECT_FALSE(xButton->activeSelf());
    EXPECT_TRUE(polygons.body->isActiveAndEnabled()) << "the body is not part of the composition";

    // The flags left alone default to true, so this style brings the background and header back
    // while the button stays hidden.
    auto noXButton = std::make_shared<Popups::CompositionStyle>();
    noXButton->hasXButton = false;
    stylizer.style(noXButton);
    EXPECT_TRUE(polygons.background->enabled());
    EXPECT_TRUE(polygons.header->gameObject().activeSelf());
    EXPECT_FALSE(xButton->activeSelf());
    // Disabling dropped the key, so a draw has to run before it is checked again.
    Draw();
    EXPECT_TRUE(polygons.background->key().has_value());
}

}  // namespace
