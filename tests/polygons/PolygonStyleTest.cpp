/*
 * Applies style objects to polygon graphics and checks the settings, corners and vertices that
 * come out. Each test builds a polygon under a simulated canvas, then writes a style either
 * directly with ApplyTo or through a stylizer component on the polygon's object. Settings and
 * corners can be read back at once, but the mesh, its key and the fill count follow only after
 * Update() has run the canvas registry. The mesh cache is shared between polygons, so its size is
 * compared with an earlier reading and not with a fixed number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "polygons/MeshCache.h"
#include "polygons/ProceduralPolygon.h"
#include "polygons/ProceduralPolygonStylizers.h"

namespace QModules::ProceduralPolygons {
namespace {

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
using Engine::UI::UIVertex;
using Corner = ShapeGenerator::Corner;

// Notes what the polygon looks like each time it is asked for new geometry,
// and counts its mesh fills.
class WatchedPolygon final : public ProceduralPolygon {
public:
    // One snapshot of the parts a whole look can change. The defaulted comparison lets a test
    // check the complete sequence of snapshots with a single vector comparison.
    struct Look {
        Color body;
        Color stroke;
        bool shadow;
        Color firstCorner;
        bool operator==(const Look&) const = default;
    };

    // The snapshot is taken as a setter reports its change, so it shows the new value of that part
    // and the old values of parts not yet applied. It reads the first corner, so the corner list
    // must not be empty while watching.
    void SetVerticesDirty() override {
        if (watching) looks.push_back({GetBodySettings().color(), GetStrokeSettings().color(),
                                       GetShadowSettings().hasShadow(), corners().front().color});
        ProceduralPolygon::SetVerticesDirty();
    }

    // Off at first, so that requests made while the component is set up stay out of the recorded
    // sequence.
    bool watching = false;
    std::vector<Look> looks;
    // Meant to be compared with an earlier reading, because the first canvas update already fills
    // the mesh.
    int fills = 0;

protected:
    // Counts before handing on to the real fill, so a fill that fails is counted too.
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override {
        ++fills;
        ProceduralPolygon::OnPopulateMesh(vh);
    }
};

// Polygons under a root canvas of scale 1 on a simulated 1000 x 2000 screen.
class PolygonStyleTest : public ::testing::Test {
protected:
    // The screen is simulated before the canvas is created, so the canvas never exists under
    // another screen size. The runtime is a member and therefore already usable here.
    PolygonStyleTest() {
        Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1000, 2000, 420.0f, std::nullopt});
        m_canvas = &scene().CreateGameObject("Canvas");
        m_canvas->AddComponent<Engine::UI::Canvas>();
    }

    [[nodiscard]] Engine::Scene& scene() { return m_runtime.scenes().activeScene(); }

    // The rectangle gets its size before the polygon component is added. The type parameter lets a
    // test place a watching subclass through the same steps; the object in the scene owns the
    // returned component.
    template <class Polygon = ProceduralPolygon>
    Polygon& MakePolygon(Vector2 size) {
        Engine::GameObject& object = scene().CreateGameObject("Polygon", &m_canvas->transform());
        Engine::UI::RectTransform::Of(object).sizeDelta(size);
        return object.AddComponent<Polygon>();
    }

    // Carries out the rebuilds that setters have only requested. Several requests before one call
    // end in a single fill.
    static void Update() { Engine::UI::CanvasUpdateRegistry::Instance().PerformUpdate(); }

    // Returns a copy, so vertices taken before a later update can still be compared with those
    // drawn after it.
    static std::vector<UIVertex> Vertices(const ProceduralPolygon& polygon) {
        const auto vertices = polygon.mesh().vertices();
        return {vertices.begin(), vertices.end()};
    }

    // A new fixture is built for each test, so objects from one test's scene are not found in the
    // next. The canvas pointer below does not own its object.
    Engine::Runtime m_runtime;
    Engine::GameObject* m_canvas = nullptr;
};

std::shared_ptr<const BodyStyle> Body(BodySettings body) {
    auto style = std::make_shared<BodyStyle>();
    style->body = body;
    return style;
}

// Entry i colours corner i, so the order follows the default corners: bottom left, top left, top
// right, bottom right.
std::shared_ptr<const CornersStyle> CornerColors(std::vector<Color> colors) {
    auto style = std::make_shared<CornersStyle>();
    style->cornersColors = std::move(colors);
    return style;
}

std::shared_ptr<const RoundingStyle> Roundings(std::vector<RoundingStyle::CornerRounding> roundings) {
    auto style = std::make_shared<RoundingStyle>();
    style->cornersRoundings = std::move(roundings);
    return style;
}

// A look that differs from a fresh polygon's in every part.
std::shared_ptr<const ProceduralPolygonStyle> WholeLook() {
    auto stroke = std::make_shared<StrokeStyle>();
    stroke->stroke = StrokeSettings::Colored(Color::red(), 4, OutlinePosition::Center);
    auto shadow = std::make_shared<ShadowStyle>();
    // Width 2, offset 3 and angle 270, in that order. A fresh polygon has no shadow, so applying
    // this one is visible through hasShadow().
    shadow->shadow = ShadowSettings::Custom(2, 3, 270, Color::black(), LineWidth::DefaultValues());
    auto style = std::make_shared<ProceduralPolygonStyle>();
    style->bodyStyle = Body(BodySettings::Colored(Color::blue()));
    style->strokeStyle = stroke;
    style->shadowStyle = shadow;
    style->cornersStyle = CornerColors({Color::green(), Color::green(), Color::green(), Color::green()});
    return style;
}

// Passing both end iterators makes lists of different length unequal instead of reading past the
// shorter one.
bool SameCorners(std::span<const Corner> a, std::span<const Corner> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Corner& x, const Corner& y) { return x.Equals(y); });
}

TEST_F(PolygonStyleTest, SettingsStylesReplaceTheirOwnRecordClampedAndNothingElse) {
    // The negative widths in this test are there to be clamped: -2 here, -1 for the shadow's
    // antialiasing and -3 for the body's must each read back as 0 from the polygon.
    StrokeSettings stroke = StrokeSettings::Colored(Color::red(), -2, OutlinePosition::Outside);
    auto strokeStyle = std::make_shared<StrokeStyle>();
    strokeStyle->stroke = stroke;
    auto shadowStyle = std::make_shared<ShadowStyle>();
    shadowStyle->shadow =
        ShadowSettings::Custom(4, 5, 90, Color::blue(), LineWidth::Custom(-1, OutlinePosition::Inside));

    struct Case {
        std::string name;
        std::shared_ptr<const AProceduralPolygonStyle> style;
        std::function<void(const ProceduralPolygon&)> expectChanged;
        bool body, stroke, shadow;  // which records keep a fresh polygon's values
    };
    // The one false flag in a row marks the record its style replaces. For "body", the body must
    // differ from the defaults while stroke and shadow must still equal them.
    const std::vector<Case> cases{
        {"body", Body(BodySettings::Custom(Color::red(), LineWidth::Custom(-3, OutlinePosition::Center))),
         [](const ProceduralPolygon& polygon) {
             EXPECT_EQ(polygon.GetBodySettings().color(), Color::red());
             EXPECT_EQ(polygon.GetBodySettings().antialiasingWidth(), 0.0f);
         },
         false, true, true},
        {"stroke", strokeStyle,
         [](const ProceduralPolygon& polygon) {
             EXPECT_EQ(polygon.GetStrokeSettings().color(), Color::red());
             EXPECT_EQ(polygon.GetStrokeSettings().width(), 0.0f);
             EXPECT_EQ(polygon.GetStrokeSettings().position(), OutlinePosition::Outside);
         },
         true, false, true},
        {"shadow", shadowStyle,
         [](const ProceduralPolygon& polygon) {
             EXPECT_TRUE(polygon.GetShadowSettings().hasShadow());
             EXPECT_EQ(polygon.GetShadowSettings().angle(), 90.0f);
             EXPECT_EQ(polygon.GetShadowSettings().antialiasingWidth(), 0.0f);
         },
         true, true, false},
    };
    // A new polygon for each case keeps one style's changes from showing up in the next case's
    // comparison with the defaults.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProceduralPolygon& polygon = MakePolygon({200, 100});
        c.style->ApplyTo(polygon);
        c.expectChanged(polygon);
        EXPECT_EQ(polygon.GetBodySettings().Equals(BodySettings::DefaultValues()), c.body);
        EXPECT_EQ(polygon.GetStrokeSettings().Equals(StrokeSettings::DefaultValues()), c.stroke);
        EXPECT_EQ(polygon.GetShadowSettings().Equals(ShadowSettings::DefaultValues()), c.shadow);
        EXPECT_TRUE(polygon.GetVerticesSettings().Equals(VerticesSettings::DefaultValues()));
        EXPECT_TRUE(SameCorners(polygon.corners(), ProceduralPolygon::defaultCorners()));
    }
    EXPECT_EQ(strokeStyle->stroke.width(), -2.0f) << "the shared style itself is not clamped";
}

TEST_F(PolygonStyleTest, CornerColoursTintTheBodyAndKeepPositionsAndRoundings) {
    ProceduralPolygon& polygon = MakePolygon({200, 100});
    // A red channel of 0.2 makes the tint visible in bytes: 0.2 * 255 = 51, so a white corner
    // gives 51, 255, 255 and a red one 51, 0, 0.
    polygon.SetBodySettings(BodySettings::Colored({0.2f, 1.0f, 1.0f, 1.0f}));
    // Without a stroke, and with no shadow by default, only the body's own rings are left in the
    // mesh.
    polygon.SetStrokeSettings(StrokeSettings::WithoutStroke());
    std::vector<Corner> corners = ProceduralPolygon::defaultCorners();
    // Gives one corner a position and rounding unlike the defaults, so that a style resetting them
    // would be noticed.
    corners[2].offset = {-10, -5};
    corners[2].value = 8;
    polygon.SetCorners(corners);

    CornerColors({Color::red(), Color::green(), Color::blue(), Color::white()})->ApplyTo(polygon);
    ASSERT_EQ(polygon.corners().size(), 4u);
    EXPECT_EQ(polygon.corners()[0].color, Color::red());
    EXPECT_EQ(polygon.corners()[3].color, Color::white());
    EXPECT_EQ(polygon.corners()[2].offset, (Vector2{-10, -5}));
    EXPECT_EQ(polygon.corners()[2].value, 8.0f);
    EXPECT_EQ(polygon.corners()[1].anchor, (Vector2{0, 1}));

    // The unrounded corners are one vertex each of the body's filled ring,
    // the outline beginning with the last corner.
    polygon.SetCorners(ProceduralPolygon::defaultCorners());
    // Setting the corners replaced their colours as well, so the style has to be applied again
    // before drawing.
    CornerColors({Color::red(), Color::green(), Color::blue(), Color::white()})->ApplyTo(polygon);
    Update();
    const std::vector<UIVertex> vertices = Vertices(polygon);
    // Two rings of four vertices: the filled ring first, then the one around it.
    ASSERT_EQ(vertices.size(), 8u);
    // Vertex i belongs to corner (i + 3) % 4, so vertex 0 shows corner 3 and vertex 1 shows corner
    // 0.
    EXPECT_EQ(vertices[0].color, (Color32{51, 255, 255, 255}));  // bottom right: white
    EXPECT_EQ(vertices[1].color, (Color32{51, 0, 0, 255}));      // bottom left: red
    EXPECT_EQ(vertices[2].color, (Color32{0, 255, 0, 255}));      // top left: green
    EXPECT_EQ(vertices[3].color, (Color32{0, 0, 255, 255}));      // top right: blue
}

TEST_F(PolygonStyleTest, CornerStylesTouchOnlyTheCornersTheyHaveEntriesFor) {
    struct Case {
        std::size_t entries;
        std::size_t changed;
    };
    // The number of corners changed is the smaller of the entry count and four: six entries leave
    // two unused, two leave the last two corners alone, and an empty list changes nothing.
    for (const Case c : {Case{4, 4}, Case{6, 4}, Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.entries);
        ProceduralPolygon& polygon = MakePolygon({100, 100});
        CornerColors(std::vector<Color>(c.entries, Color::red()))->ApplyTo(polygon);
        // Each entry holds the percent flag first and the value second. Applying it after the
        // colours also shows that neither style undoes the other.
        Roundings(std::vector<RoundingStyle::CornerRounding>(c.entries, {true, 0.5f}))->ApplyTo(polygon);
        ASSERT_EQ(polygon.corners().size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const bool changed = i < c.changed;
            EXPECT_EQ(polygon.corners()[i].color, changed ? Color::red() : Color::white()) << i;
            EXPECT_EQ(polygon.corners()[i].isPercentValue, changed) << i;
            EXPECT_EQ(polygon.corners()[i].value, changed ? 0.5f : 0.0f) << i;
        }
    }
}

TEST_F(PolygonStyleTest, FullPercentRoundingsTurnASquareIntoACircleKeepingCornerColours) {
    ProceduralPolygon& polygon = MakePolygon({100, 100});
    polygon.SetStrokeSettings(StrokeSettings::WithoutStroke());
    CornerColors({Color::red(), Color::green(), Color::blue(), Color::white()})->ApplyTo(polygon);
    // At full percentage the roundings of neighbouring corners meet at the edge midpoints, which
    // on a 100 by 100 square gives a radius of 50.
    Roundings({{true, 1}, {true, 1}, {true, 1}, {true, 1}})->ApplyTo(polygon);
    EXPECT_EQ(polygon.corners()[0].color, Color::red());
    EXPECT_EQ(polygon.corners()[2].color, Color::blue());
    EXPECT_EQ(polygon.corners()[0].anchor, (Vector2{0, 0}));
    Update();

    // The filled ring is the first half of the vertices; all lie on the
    // circle of radius 50 around the centre.
    const std::vector<UIVertex> vertices = Vertices(polygon);
    // Requires more than 16 vertices in each half, so the unrounded 8-vertex mesh or an empty one
    // cannot pass the loop below.
    ASSERT_GT(vertices.size(), 32u);
    for (std::size_t i = 0; i < vertices.size() / 2; ++i) {
        const Engine::Vector3 p = vertices[i].position;
        EXPECT_NEAR(std::hypot(p.x, p.y), 50.0f, 1e-3f) << i;
    }
}

TEST_F(PolygonStyleTest, AWholeLookAppliesBodyStrokeShadowCornersInOrderAndRebuildsOnce) {
    auto& polygon = MakePolygon<WatchedPolygon>({200, 100});
    Update();
    // Taken after the first update, so only fills caused by the look are counted later.
    const int fills = polygon.fills;

    polygon.watching = true;
    WholeLook()->ApplyTo(polygon);
    using Look = WatchedPolygon::Look;
    // Each row differs from the one above in just the part applied last. Having exactly four rows
    // also shows that each part requests a rebuild once.
    const std::vector<Look> expected{
        {Color::blue(), Color::black(), false, Color::white()},
        {Color::blue(), Color::red(), false, Color::white()},
        {Color::blue(), Color::red(), true, Color::white()},
        {Color::blue(), Color::red(), true, Color::green()},
    };
    EXPECT_EQ(polygon.looks, expected);
    Update();
    // Four requests were recorded, yet one update turns them into one fill.
    EXPECT_EQ(polygon.fills, fills + 1);

    // A missing part is left as it was.
    auto withoutShadow = std::make_shared<ProceduralPolygonStyle>(*WholeLook());
    // The copied look shares its part styles by pointer, so parts are exchanged by assigning a new
    // pointer, not by editing the const style behind it.
    withoutShadow->shadowStyle = nullptr;
    withoutShadow->bodyStyle = Body(BodySettings::Colored(Color::red()));
    // Removes the shadow left by the first look, so one found afterwards could only have come from
    // the look with the null part.
    polygon.SetShadowSettings(ShadowSettings::WithoutShadow());
    withoutShadow->ApplyTo(polygon);
    EXPECT_EQ(polygon.GetBodySettings().color(), Color::red());
    EXPECT_FALSE(polygon.GetShadowSettings().hasShadow());
}

TEST_F(PolygonStyleTest, ALookAppliedAgainDrawsTheSameFromTheCachedMesh) {
    ProceduralPolygon& polygon = MakePolygon({200, 100});
    const auto look = WholeLook();
    look->ApplyTo(polygon);
    Update();
    ASSERT_TRUE(polygon.key().has_value());
    // Must be a copy: the polygon refills its key in place, and a reference would end up being
    // compared with itself.
    const MeshGenerator::Key key = *polygon.key();
    const std::vector<UIVertex> drawn = Vertices(polygon);
    const std::size_t cached = MeshCache::shared().size();

    look->ApplyTo(polygon);
    Update();
    ASSERT_TRUE(polygon.key().has_value());
    EXPECT_TRUE(MeshGenerator::Key::EqualityComparer::IsEquals(*polygon.key(), key));
    EXPECT_EQ(MeshCache::shared().size(), cached);
    // Applying the look again must renew the polygon's claim on the cached mesh, not add a second
    // one.
    EXPECT_EQ(MeshCache::shared().OwnerCount(key), 1u);
    EXPECT_EQ(Vertices(polygon), drawn);
}

TEST_F(PolygonStyleTest, AStylizerWritesItsStyleIntoItsPolygonOnlyWhenAStyleIsWritten) {
    ProceduralPolygon& polygon = MakePolygon({200, 100});
    const auto red = Body(BodySettings::Colored(Color::red()));
    auto& body = polygon.gameObject().AddComponent<BodyStylizer>(&polygon, red);
    EXPECT_EQ(polygon.GetBodySettings().color(), Color::white()) << "the stored style is not applied by itself";

    int notified = 0;
    // The check inside the listener fixes the order: the polygon already has the new colour when
    // listeners are told. The counter is captured by reference and has to outlive any later style
    // change on this stylizer.
    body.OnStyleChanged().AddListener([&] {
        ++notified;
        EXPECT_EQ(polygon.GetBodySettings().color(), Color::blue());
    });
    body.style(Body(BodySettings::Colored(Color::blue())));
    EXPECT_EQ(notified, 1);

    // A second stylizer can sit on the same object; writing its style sets the stroke and corners
    // as well, not just the body.
    auto& whole = polygon.gameObject().AddComponent<ProceduralPolygonStylizer>(&polygon);
    whole.style(WholeLook());
    EXPECT_EQ(polygon.GetStrokeSettings().color(), Color::red());
    EXPECT_EQ(polygon.corners()[3].color, Color::green());

    // Without its graphic a stylizer still takes the style.
    Engine::GameObject& other = scene().CreateGameObject("Stylizer");
    auto& orphan = other.AddComponent<RoundingStylizer>(nullptr);
    const auto round = Roundings({{true, 1}, {true, 1}, {true, 1}, {true, 1}});
    orphan.style(round);
    // Compares pointers, so the stylizer must hand back the very style object it was given.
    EXPECT_EQ(orphan.style(), round);
    // The other polygon keeps its unrounded corners, so the stylizer without a graphic has not
    // reached it.
    EXPECT_EQ(polygon.corners()[0].value, 0.0f);
}

}  // namespace
}  // namespace QModules::ProceduralPolygons
