#include <gtest/gtest.h>

#include <string>

#include "buttons/ButtonStyleAsset.h"
#include "engine/storage/DataError.h"
#include "polygons/ProceduralPolygon.h"

namespace {

using Engine::Json;
using QModules::Buttons::ButtonStyleAsset;
using QModules::ProceduralPolygons::OutlinePosition;

// Serves as the name in error messages; the second test expects each message to begin with it,
// followed by a colon and a space.
constexpr const char* kSource = "Styles/Buttons/Test.json";

// The text is parsed before FromJson sees it, so the bad cases below are all well-formed JSON that
// breaks the rules of the asset.
ButtonStyleAsset Read(const std::string& text) { return ButtonStyleAsset::FromJson(Json::parse(text), kSource); }

TEST(ButtonStyleAssetTest, AGoodAssetFillsEveryStateAspectRoleAndPart) {
    const ButtonStyleAsset styles = Read(R"({
      "normal": {
        "color": {
          "top": {"body": {"color": "#408CF2", "antialiasing": 2},
                  "stroke": {"color": "#00000080", "width": 3, "position": "inside"},
                  "shadow": {"color": "#000000", "offset": 6, "angle": 270},
                  "corners": ["#FF0000", "#00FF00", "#0000FF", "#FFFFFF"]},
          "overlay": {}
        },
        "rounding": {"top": {"radius": 28}, "flare": {"radii": [0.5, 1], "isPercentage": true}},
        "composition": {"flare": false},
        "size": {"content": 0.9}
      },
      "pressed": {"size": {"body": 0.95}}
    })");

    const auto& top = *styles.normal.color->topStyle;
    EXPECT_TRUE(top.bodyStyle->body.hasBody());
    // Channels are stored as fractions of 255: hexadecimal 40 is 64, which gives about 0.251. The
    // tolerance absorbs float rounding.
    EXPECT_NEAR(top.bodyStyle->body.color().r, 0x40 / 255.0f, 1e-6f);
    EXPECT_NEAR(top.bodyStyle->body.color().b, 0xF2 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(top.bodyStyle->body.antialiasingWidth(), 2.0f);
    EXPECT_TRUE(top.strokeStyle->stroke.hasStroke());
    EXPECT_FLOAT_EQ(top.strokeStyle->stroke.width(), 3.0f);
    EXPECT_EQ(top.strokeStyle->stroke.position(), OutlinePosition::Inside);
    // The last two of eight digits are the alpha: hexadecimal 80 is 128, or about 0.502.
    EXPECT_NEAR(top.strokeStyle->stroke.color().a, 0x80 / 255.0f, 1e-6f);
    EXPECT_TRUE(top.shadowStyle->shadow.hasShadow());
    EXPECT_FLOAT_EQ(top.shadowStyle->shadow.offset(), 6.0f);
    EXPECT_FLOAT_EQ(top.shadowStyle->shadow.angle(), 270.0f);
    ASSERT_EQ(top.cornersStyle->cornersColors.size(), 4u);
    EXPECT_FLOAT_EQ(top.cornersStyle->cornersColors[1].g, 1.0f);

    // A part left out is switched off; a role left out is not styled.
    const auto& overlay = *styles.normal.color->overlayStyle;
    // The overlay is present but empty, so its style exists with its parts off, whereas the absent
    // background gives a null style.
    EXPECT_FALSE(overlay.bodyStyle->body.hasBody());
    EXPECT_FALSE(overlay.strokeStyle->stroke.hasStroke());
    EXPECT_FALSE(overlay.shadowStyle->shadow.hasShadow());
    EXPECT_TRUE(overlay.cornersStyle->cornersColors.empty());
    EXPECT_EQ(styles.normal.color->backgroundStyle, nullptr);

    const auto& topRounding = styles.normal.rounding->topStyle->cornersRoundings;
    // A single radius is spread over four corners, while a list of radii keeps its own length, so
    // the flare below has two entries.
    ASSERT_EQ(topRounding.size(), 4u);
    EXPECT_FLOAT_EQ(topRounding[3].value, 28.0f);
    EXPECT_FALSE(topRounding[3].isPercentage);
    const auto& flareRounding = styles.normal.rounding->flareStyle->cornersRoundings;
    ASSERT_EQ(flareRounding.size(), 2u);
    EXPECT_TRUE(flareRounding[1].isPercentage);

    // Composition members left out count as true, and sizes left out count as 1, so a state need
    // only list what differs.
    EXPECT_FALSE(styles.normal.composition->hasFlare);
    EXPECT_TRUE(styles.normal.composition->hasTop);
    EXPECT_FLOAT_EQ(styles.normal.size->bodySize, 1.0f);
    EXPECT_FLOAT_EQ(styles.normal.size->contentSize, 0.9f);

    // Aspects a state leaves out do not change in that state.
    EXPECT_FLOAT_EQ(styles.pressed.size->bodySize, 0.95f);
    EXPECT_EQ(styles.pressed.color, nullptr);
    // The state is missing from the JSON altogether, yet it can still be read and simply has no
    // aspects set.
    EXPECT_EQ(styles.disabled.size, nullptr);
}

TEST(ButtonStyleAssetTest, BadDataNamesTheFileAndTheMember) {
    std::string millionRadii = "1";
    for (int radius = 1; radius < 1000000; ++radius) millionRadii += ",1";
    const struct {
        std::string json;
        const char* message;
    } cases[] = {
        {R"({"pressed": {}})", R"(field "normal" is missing)"},
        {R"({"normal": []})", R"(field "normal" must be an object)"},
        {R"({"normal": {"color": {"top": {"body": {"color": "blue"}}}}})",
         R"(field "normal.color.top.body.color" must be a colour "#RRGGBB" or "#RRGGBBAA" (found: "blue"))"},
        {R"({"normal": {"color": {"top": {"body": {"color": "#12345G"}}}}})", R"(field "normal.color.top.body.color")"},
        {R"({"normal": {"color": {"top": {"corners": ["#FFFFFF", "#FFF"]}}}})", R"(field "normal.color.top.corners[1]")"},
        {R"({"normal": {"color": {"top": {"stroke": {"width": -2}}}}})",
         R"(field "normal.color.top.stroke.width" must be 0 or more (found: -2))"},
        {R"({"normal": {"color": {"top": {"stroke": {"position": "above"}}}}})",
         R"(field "normal.color.top.stroke.position" must be "inside", "outside" or "center")"},
        {R"({"normal": {"color": {"top": {"shadow": {"angle": "down"}}}}})",
         R"(field "normal.color.top.shadow.angle" must be a number (found: string))"},
        {R"({"normal": {"rounding": {"top": {}}}})", R"(field "normal.rounding.top.radius" is missing)"},
        {R"({"normal": {"rounding": {"top": {"radii": [4, -1]}}}})", R"(field "normal.rounding.top.radii[1]" must be 0 or more)"},
        {R"({"normal": {"rounding": {"top": {"radius": 4, "radii": [4]}}}})", R"(field "normal.rounding.top.radii" cannot stand)"},
        {R"({"normal": {"composition": {"flare": 0}}})", R"(field "normal.composition.flare" must be a boolean)"},
        {R"({"normal": {}, "disabled": {"size": {"body": 0}}})", R"(field "disabled.size.body" must be at least 0.1 (found: 0))"},
        // Absurd values have bounds.
        {R"({"normal": {"size": {"content": 1e9}}})", R"(field "normal.size.content" must be at most 10 (found: 1000000000))"},
        {R"({"normal": {"color": {"top": {"body": {"antialiasing": 1e9}}}}})",
         R"(field "normal.color.top.body.antialiasing" must be at most 100 (found: 1000000000))"},
        {R"({"normal": {"color": {"top": {"shadow": {"offset": 5000}}}}})",
         R"(field "normal.color.top.shadow.offset" must be at most 1000)"},
        {R"({"normal": {"color": {"top": {"shadow": {"angle": -1e30}}}}})",
         R"(field "normal.color.top.shadow.angle" must be from -360 to 360)"},
        {R"({"normal": {"rounding": {"top": {"radius": 1e30}}}})", R"(field "normal.rounding.top.radius" must be at most 10000)"},
        {R"({"normal": {"rounding": {"top": {"radii": [0.5, 2], "isPercentage": true}}}})",
         R"(field "normal.rounding.top.radii[1]" must be at most 1 (found: 2))"},
        {R"({"normal": {"rounding": {"top": {"radii": [)" + millionRadii + "]}}}}",
         R"(field "normal.rounding.top.radii" has 1000000 entries, at most 64)"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.json.substr(0, 120));
        try {
            (void)Read(testCase.json);
            ADD_FAILURE() << "no error";
        } catch (const Engine::DataError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind(std::string(kSource) + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(testCase.message), std::string::npos) << message;
        }
    }
}

}  // namespace
