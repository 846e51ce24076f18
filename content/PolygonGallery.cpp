/*
 * Lays out a grid of cards, each showing one way to style a ProceduralPolygon with its name
 * beneath. The table kLooks pairs a label with a function that styles a polygon;
 * BuildPolygonGallery walks it, derives the cell from the index, and runs the function on a newly
 * added polygon. The small helpers set one aspect each, so a look is a short sequence of calls.
 * The dashed look also needs a texture and a matching tiling, which share the strip's constants.
 */
#include "content/PolygonGallery.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/InterfaceParts.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "polygons/ProceduralPolygon.h"

namespace Content {
namespace {

using Engine::Color;
using Engine::Vector2;
using QModules::ProceduralPolygons::BodySettings;
using QModules::ProceduralPolygons::LineWidth;
using QModules::ProceduralPolygons::OutlinePosition;
using QModules::ProceduralPolygons::ProceduralPolygon;
using QModules::ProceduralPolygons::ShadowSettings;
using QModules::ProceduralPolygons::StrokeSettings;
using QModules::ProceduralPolygons::StrokeTilingSettings;
using QModules::ProceduralPolygons::VerticesSettings;

constexpr Color kBackdropColor{0.07f, 0.08f, 0.12f, 1.0f};
constexpr Color kCardColor{0.12f, 0.13f, 0.19f, 1.0f};
constexpr Color kCardEdgeColor{0.19f, 0.21f, 0.30f, 1.0f};
constexpr Color kLabelColor{0.78f, 0.80f, 0.88f, 1.0f};

constexpr Vector2 kCardSize{460.0f, 400.0f};
constexpr Vector2 kShapeSize{360.0f, 200.0f};
// Leaves 40 units between cards 460 wide; the two columns together span 960 of the canvas's 1080
// units.
constexpr float kColumnSpacing = 500.0f;
constexpr float kRowSpacing = 430.0f;
// Columns times rows is also the size of kLooks, so the grid and the table change together: a
// surplus look does not compile, and a missing one leaves a null label and function that the build
// loop would use.
constexpr int kColumns = 2;
constexpr int kRows = 4;
// Measured from the card's centre, the shape covers heights -70 to 130 and the label -160 to -100,
// which leaves 30 units between them and 40 under the label.
constexpr float kShapeRaise = 30.0f;
constexpr float kLabelDrop = 130.0f;
constexpr Vector2 kLabelSize{460.0f, 60.0f};

// Large shapes: arcs are cut into segments of 3 units instead of the
// default 10, which would show as facets.
void RoundCorners(ProceduralPolygon& polygon, float value, bool isPercentValue) {
    // The corners are replaced as a whole, so they are copied, changed and set again. Only the
    // rounding fields are touched; a corner's colour survives.
    std::vector<ProceduralPolygon::Corner> corners(polygon.corners().begin(), polygon.corners().end());
    for (auto& corner : corners) {
        corner.value = value;
        corner.isPercentValue = isPercentValue;
    }
    polygon.SetCorners(std::move(corners));
    polygon.SetVerticesSettings(VerticesSettings::Custom(3.0f, 32));
}

// Corners and shadow are left as they are, so a look adds those with further calls.
void BodyOnly(ProceduralPolygon& polygon, Color color) {
    polygon.SetBodySettings(BodySettings::Colored(color));
    polygon.SetStrokeSettings(StrokeSettings::WithoutStroke());
}

// White dashes on a transparent strip, and the tiling that runs the strip
// once around the outline. The strip holds all 32 dashes rather than one
// dash repeated by a tiling scale above 1, since not every renderer repeats
// textures. It has a border of one texel that the tiling keeps the texture
// coordinates out of: SDL's software renderer reads past a texture's edge
// where a coordinate lies on it.
constexpr int kDashes = 32;
constexpr int kDashTexels = 2;
// 32 dashes and 32 gaps of 2 texels make 128, plus a border texel at either end: 130.
constexpr int kStripWidth = kDashes * 2 * kDashTexels + 2;
// One row that is sampled, with a border row above and below it.
constexpr int kStripHeight = 3;

std::shared_ptr<const Engine::Render::Sprite> DashSprite() {
    // Built on the first call and then shared, so repeated calls do not create more textures.
    static const std::shared_ptr<const Engine::Render::Sprite> sprite = [] {
        Engine::Render::Image strip{kStripWidth, kStripHeight,
                                    std::vector<std::uint8_t>(std::size_t{kStripWidth} * kStripHeight * 4, 255), 1};
        for (int y = 0; y < kStripHeight; ++y) {
            for (int x = 0; x < kStripWidth; ++x) {
                // Shifts past the left border and gives the border texels the value of their
                // neighbours: x = 0 and 1 both map to 0, x = 128 and 129 both to 127.
                const int dashTexel = std::clamp(x - 1, 0, kStripWidth - 3);
                // Pairs of texels alternate: 0 and 1 are a dash, 2 and 3 a gap, and the last pair,
                // 126 and 127, is a gap, so the pattern continues evenly where the outline closes.
                // Only alpha is cleared; the gaps stay white, which avoids dark fringes if texels
                // are filtered.
                if ((dashTexel / kDashTexels) % 2 != 0)
                    strip.rgba[(static_cast<std::size_t>(y) * kStripWidth + x) * 4 + 3] = 0;
            }
        }
        return Engine::Render::Sprite::Create(Engine::Render::TextureRegistry::Instance().Create(std::move(strip)));
    }();
    return sprite;
}

StrokeTilingSettings DashTiling() {
    constexpr float kWidth = kStripWidth;
    constexpr float kHeight = kStripHeight;
    // Scale, then offset: across, coordinates run from 1/130 to 129/130, and down from 1/3 to 2/3,
    // which is the strip without its border.
    return StrokeTilingSettings::Custom({(kWidth - 2.0f) / kWidth, 1.0f / kHeight}, {1.0f / kWidth, 1.0f / kHeight},
                                        false);
}

// The plain function pointer takes lambdas without captures, so a look carries its numbers in its
// own body.
struct Look {
    const char* label;
    void (*apply)(ProceduralPolygon&);
};

// Entries fill the grid from left to right, then from top to bottom.
const std::array<Look, kColumns * kRows> kLooks{{
    {"Plain", [](ProceduralPolygon& p) { BodyOnly(p, {0.97f, 0.42f, 0.36f, 1.0f}); }},
    {"Rounded",
     [](ProceduralPolygon& p) {
         BodyOnly(p, {1.0f, 0.76f, 0.18f, 1.0f});
         RoundCorners(p, 40.0f, false);
     }},
    {"Fully round",
     [](ProceduralPolygon& p) {
         BodyOnly(p, {0.16f, 0.78f, 0.66f, 1.0f});
         RoundCorners(p, 1.0f, true);
     }},
    {"Stroked",
     [](ProceduralPolygon& p) {
         p.SetBodySettings(BodySettings::Colored({0.30f, 0.35f, 0.85f, 1.0f}));
         p.SetStrokeSettings(StrokeSettings::Colored({0.96f, 0.96f, 1.0f, 1.0f}, 10.0f, OutlinePosition::Inside));
         RoundCorners(p, 24.0f, false);
     }},
    {"Shadowed",
     [](ProceduralPolygon& p) {
         BodyOnly(p, {0.93f, 0.94f, 0.97f, 1.0f});
         p.SetShadowSettings(ShadowSettings::Custom(4.0f, 16.0f, 315.0f, {0.0f, 0.0f, 0.0f, 0.55f},
                                                    LineWidth::Custom(12.0f, OutlinePosition::Outside)));
         RoundCorners(p, 24.0f, false);
     }},
    {"Tiled stroke",
     [](ProceduralPolygon& p) {
         // Without a body only the dashes are drawn, and the card shows through the middle.
         p.SetBodySettings(BodySettings::WithoutBody());
         p.SetStrokeSettings(StrokeSettings::Custom(
             LineWidth::Custom(8.0f, OutlinePosition::Center), {0.45f, 0.85f, 1.0f, 1.0f},
             LineWidth::Custom(1.0f, OutlinePosition::Center), DashTiling()));
         p.SetSourceImage(DashSprite());
         RoundCorners(p, 30.0f, false);
     }},
    {"Corner colours",
     [](ProceduralPolygon& p) {
         BodyOnly(p, Color::white());
         RoundCorners(p, 30.0f, false);
         // Bottom left, top left, top right, bottom right.
         constexpr std::array<Color, 4> kColors{{{0.95f, 0.30f, 0.35f, 1.0f},
                                                 {1.0f, 0.85f, 0.25f, 1.0f},
                                                 {0.30f, 0.85f, 0.45f, 1.0f},
                                                 {0.30f, 0.50f, 1.0f, 1.0f}}};
         // Read back after RoundCorners so that the roundings are kept. The four colours are
         // indexed by corner, which relies on the polygon having no more than four.
         std::vector<ProceduralPolygon::Corner> corners(p.corners().begin(), p.corners().end());
         for (std::size_t i = 0; i < corners.size(); ++i) corners[i].color = kColors[i];
         p.SetCorners(std::move(corners));
     }},
    {"Default", [](ProceduralPolygon&) {}},
}};

// A dark rounded card behind each look, itself a polygon.
void StyleCard(ProceduralPolygon& card) {
    card.SetBodySettings(BodySettings::Colored(kCardColor));
    // Drawn inside the outline, the edge does not eat into the gaps between the cards.
    card.SetStrokeSettings(StrokeSettings::Colored(kCardEdgeColor, 2.0f, OutlinePosition::Inside));
    RoundCorners(card, 28.0f, false);
}

}  // namespace

void BuildPolygonGallery(Engine::Scene& scene) {
    Engine::GameObject& canvas = scene.CreateGameObject("PolygonGalleryCanvas");
    InterfaceParts::MakeScreenCanvas(canvas, 0);
    auto& backdrop = InterfaceParts::Stretched(canvas, "Backdrop").AddComponent<Engine::UI::Image>();
    backdrop.color(kBackdropColor);
    backdrop.raycastTarget(false);

    Engine::GameObject& title = InterfaceParts::Placed(canvas, "Title", {0.5f, 1.0f}, {1000.0f, 120.0f}, {0, -150});
    InterfaceParts::Label(title, "Procedural polygons", 64).bold(true);

    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // Centres the grid on the canvas: index 5 is column 1, row 2, which gives x = 0.5 * 500 =
        // 250 and y = -0.5 * 430 = -215. Row 0 is the highest, as y points up.
        const Vector2 cell{(static_cast<float>(column) - 0.5f * (kColumns - 1)) * kColumnSpacing,
                           (0.5f * (kRows - 1) - static_cast<float>(row)) * kRowSpacing};
        const Look& look = kLooks[i];

        Engine::GameObject& card =
            InterfaceParts::Placed(canvas, std::string(look.label) + " card", {0.5f, 0.5f}, kCardSize, cell);
        StyleCard(card.AddComponent<ProceduralPolygon>());

        // Shape and label are children of the card, so their offsets count from its centre and
        // they are drawn over it.
        Engine::GameObject& shape =
            InterfaceParts::Placed(card, look.label, {0.5f, 0.5f}, kShapeSize, {0, kShapeRaise});
        // The polygon is new, so a look starts from the component's defaults; the last entry
        // changes nothing and shows exactly those.
        look.apply(shape.AddComponent<ProceduralPolygon>());

        Engine::GameObject& label = InterfaceParts::Placed(card, std::string(look.label) + " label", {0.5f, 0.5f},
                                                           kLabelSize, {0, -kLabelDrop});
        InterfaceParts::Label(label, look.label, 40).color(kLabelColor);
    }
}

}  // namespace Content
