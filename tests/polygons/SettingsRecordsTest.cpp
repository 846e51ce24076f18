/*
 * Exercises the body, stroke, shadow, vertices, line width and tiling records as plain values,
 * without building any mesh. Records come from named factories, are sometimes changed through
 * setters, and are then read back, validated, compared, hashed or normalised. Validation is an
 * explicit OnValidate call: Custom keeps out-of-range numbers until it runs. Equality is tolerant
 * for colours and tiling vectors but exact for widths, angles and counts, and normalizedForKey
 * folds records whose part is switched off into one common value.
 */
#include <gtest/gtest.h>

#include "polygons/BodySettings.h"
#include "polygons/LineWidth.h"
#include "polygons/ShadowSettings.h"
#include "polygons/StrokeSettings.h"
#include "polygons/StrokeTilingSettings.h"
#include "polygons/VerticesSettings.h"

namespace QModules::ProceduralPolygons {
namespace {

using Engine::Color;
using Engine::Vector2;

TEST(SettingsRecords, FactoriesGiveTheDesignedValues) {
    const BodySettings noBody = BodySettings::WithoutBody();
    EXPECT_FALSE(noBody.hasBody());
    EXPECT_EQ(noBody.color(), Color::white());
    EXPECT_EQ(noBody.antialiasingWidth(), 1.0f);
    EXPECT_EQ(noBody.antialiasingPosition(), OutlinePosition::Outside);
    EXPECT_TRUE(BodySettings::DefaultValues().hasBody());
    EXPECT_EQ(BodySettings::Colored(Color::red()).color(), Color::red());
    // Custom switches the body on by itself. The pair 2 and Inside differs from the factory fade
    // of 1 and Outside, so a fade that was dropped in favour of the default would show up here.
    const BodySettings custom = BodySettings::Custom(Color::blue(), LineWidth::Custom(2, OutlinePosition::Inside));
    EXPECT_TRUE(custom.hasBody());
    EXPECT_EQ(custom.antialiasingWidth(), 2.0f);
    EXPECT_EQ(custom.antialiasingPosition(), OutlinePosition::Inside);

    const StrokeSettings stroke = StrokeSettings::DefaultValues();
    EXPECT_TRUE(stroke.hasStroke());
    EXPECT_EQ(stroke.width(), 3.0f);
    EXPECT_EQ(stroke.position(), OutlinePosition::Inside);
    EXPECT_EQ(stroke.color(), Color::black());
    EXPECT_EQ(stroke.antialiasingWidth(), 1.0f);
    EXPECT_EQ(stroke.antialiasingPosition(), OutlinePosition::Center);
    EXPECT_FALSE(stroke.tiling());
    EXPECT_EQ(stroke.tilingScale(), Vector2::one());
    EXPECT_EQ(stroke.tilingOffset(), Vector2::zero());
    EXPECT_FALSE(stroke.tilingRotate());
    EXPECT_FALSE(StrokeSettings::WithoutStroke().hasStroke());
    // Switching the stroke off leaves its width at 3. Code that reads the width must therefore
    // look at hasStroke() first, because a nonzero width does not mean that a stroke is drawn.
    EXPECT_EQ(StrokeSettings::WithoutStroke().width(), 3.0f);
    const StrokeSettings colored = StrokeSettings::Colored(Color::green(), 4, OutlinePosition::Outside);
    EXPECT_EQ(colored.width(), 4.0f);
    EXPECT_EQ(colored.position(), OutlinePosition::Outside);
    EXPECT_EQ(colored.antialiasingWidth(), 1.0f);

    // Both factories are expected to give the same switched-off shadow, so unlike the body and the
    // stroke, the default shadow is off.
    for (const ShadowSettings& shadow : {ShadowSettings::WithoutShadow(), ShadowSettings::DefaultValues()}) {
        EXPECT_FALSE(shadow.hasShadow());
        EXPECT_EQ(shadow.width(), 5.0f);
        EXPECT_EQ(shadow.offset(), 5.0f);
        EXPECT_EQ(shadow.angle(), 0.0f);
        EXPECT_EQ(shadow.color(), Color::black());
        EXPECT_EQ(shadow.antialiasingWidth(), 1.0f);
        EXPECT_EQ(shadow.antialiasingPosition(), OutlinePosition::Outside);
    }
    // Custom turns the shadow on even when the fade is WithoutLine, so the flag does not depend on
    // the fade having a width.
    EXPECT_TRUE(ShadowSettings::Custom(1, 2, 3, Color::red(), LineWidth::WithoutLine()).hasShadow());

    EXPECT_EQ(VerticesSettings::DefaultValues().unitsPerVertexInRounds(), 10.0f);
    EXPECT_EQ(VerticesSettings::DefaultValues().maxVerticesInRound(), 32);
    EXPECT_EQ(LineWidth::WithoutLine().position(), OutlinePosition::Center);
    EXPECT_TRUE(StrokeTilingSettings::Custom({2, 2}, {1, 0}, true).hasTiling());
}

TEST(SettingsRecords, ValidationClampsNegativeWidthsAndSmallMaxima) {
    // Custom accepts the negative widths as they are. The stroke's own width and its fade are two
    // separate LineWidth values, and OnValidate has to reach both: -2 and -1 each become 0.
    StrokeSettings stroke =
        StrokeSettings::Custom(LineWidth::Custom(-2, OutlinePosition::Inside), Color::black(),
                               LineWidth::Custom(-1, OutlinePosition::Center), StrokeTilingSettings::DefaultValues());
    stroke.OnValidate();
    EXPECT_EQ(stroke.width(), 0.0f);
    EXPECT_EQ(stroke.antialiasingWidth(), 0.0f);

    // Width and offset both start at -5 so that the test can tell them apart: the width is raised
    // to 0, while the offset keeps its sign.
    ShadowSettings shadow =
        ShadowSettings::Custom(-5, -5, 0, Color::black(), LineWidth::Custom(-1, OutlinePosition::Outside));
    shadow.OnValidate();
    EXPECT_EQ(shadow.width(), 0.0f);
    EXPECT_EQ(shadow.offset(), -5.0f) << "an offset may point either way";
    EXPECT_EQ(shadow.antialiasingWidth(), 0.0f);

    BodySettings body = BodySettings::Custom(Color::white(), LineWidth::Custom(-3, OutlinePosition::Outside));
    body.OnValidate();
    EXPECT_EQ(body.antialiasingWidth(), 0.0f);

    // Units are clamped from below at 0 and the maximum at 1, independently of each other: {-1,
    // -7} becomes {0, 1}. The last case shows that the default maximum of 32 is not an upper
    // limit, since 40 passes unchanged.
    const struct {
        float units;
        int max;
        float expectedUnits;
        int expectedMax;
    } cases[] = {{10, 0, 10, 1}, {10, 1, 10, 1}, {10, 2, 10, 2}, {-1, -7, 0, 1}, {3, 40, 3, 40}};
    for (const auto& c : cases) {
        VerticesSettings vertices = VerticesSettings::Custom(c.units, c.max);
        vertices.OnValidate();
        EXPECT_EQ(vertices.unitsPerVertexInRounds(), c.expectedUnits) << c.units;
        EXPECT_EQ(vertices.maxVerticesInRound(), c.expectedMax) << c.max;
    }
}

TEST(SettingsRecords, ColoursAndVectorsCompareWithinTheTolerance) {
    const float small = 4e-6f;  // 4 * small^2 = 6.4e-11, below the tolerance
    const float large = 2e-5f;  // one channel off by 2e-5 gives 4e-10, above it
    const Color base{0.2f, 0.4f, 0.6f, 0.8f};
    // All four channels move, with alternating signs, so a comparison that summed signed
    // differences would cancel to about zero. Squares add up instead, which is why the bound is
    // worked out on four of them.
    const Color near{base.r + small, base.g - small, base.b + small, base.a - small};
    const Color far{base.r + large, base.g, base.b, base.a};

    EXPECT_TRUE(BodySettings::Colored(base).Equals(BodySettings::Colored(near)));
    EXPECT_FALSE(BodySettings::Colored(base).Equals(BodySettings::Colored(far)));
    EXPECT_TRUE(StrokeSettings::Colored(base, 2, OutlinePosition::Center)
                    .Equals(StrokeSettings::Colored(near, 2, OutlinePosition::Center)));
    EXPECT_FALSE(StrokeSettings::Colored(base, 2, OutlinePosition::Center)
                     .Equals(StrokeSettings::Colored(far, 2, OutlinePosition::Center)));
    const LineWidth fade = LineWidth::DefaultValues();
    EXPECT_TRUE(ShadowSettings::Custom(1, 2, 3, base, fade).Equals(ShadowSettings::Custom(1, 2, 3, near, fade)));
    EXPECT_FALSE(ShadowSettings::Custom(1, 2, 3, base, fade).Equals(ShadowSettings::Custom(1, 2, 3, far, fade)));

    // Two components, one in the scale and one in the offset, each move by 4e-6 and still compare
    // equal. A single component off by 2e-5 does not, and neither does a different rotate flag,
    // which has no tolerance.
    const StrokeTilingSettings tiling = StrokeTilingSettings::Custom({1, 1}, {0.5f, 0.5f}, false);
    EXPECT_TRUE(tiling.Equals(StrokeTilingSettings::Custom({1 + small, 1}, {0.5f, 0.5f + small}, false)));
    EXPECT_FALSE(tiling.Equals(StrokeTilingSettings::Custom({1 + large, 1}, {0.5f, 0.5f}, false)));
    EXPECT_FALSE(tiling.Equals(StrokeTilingSettings::Custom({1, 1}, {0.5f, 0.5f}, true)));

    // Widths and lengths are exact.
    EXPECT_FALSE(
        LineWidth::Custom(1, OutlinePosition::Center).Equals(LineWidth::Custom(1 + 1e-7f, OutlinePosition::Center)));
    EXPECT_FALSE(LineWidth::Custom(1, OutlinePosition::Center).Equals(LineWidth::Custom(1, OutlinePosition::Inside)));
    // The colours and fades are identical here, so the third number alone decides: 3 against
    // 3.0001 is already unequal.
    EXPECT_FALSE(ShadowSettings::Custom(1, 2, 3, base, fade).Equals(ShadowSettings::Custom(1, 2, 3.0001f, base, fade)));
    EXPECT_FALSE(VerticesSettings::Custom(10, 32).Equals(VerticesSettings::Custom(10, 31)));
}

TEST(SettingsRecords, EqualRecordsHashAlikeAndFieldsChangeTheHash) {
    // Hash agreement is checked on records built from identical values. Nothing here promises it
    // for records that are equal only within the tolerance, which matters if they are used as
    // hashed keys.
    EXPECT_EQ(BodySettings::DefaultValues().GetHashCode(), BodySettings::DefaultValues().GetHashCode());
    EXPECT_EQ(StrokeSettings::DefaultValues().GetHashCode(), StrokeSettings::DefaultValues().GetHashCode());
    EXPECT_NE(BodySettings::Colored(Color::red()).GetHashCode(), BodySettings::Colored(Color::green()).GetHashCode());
    EXPECT_NE(StrokeSettings::DefaultValues().GetHashCode(), StrokeSettings::WithoutStroke().GetHashCode());
    EXPECT_NE(ShadowSettings::Custom(5, 5, 0, Color::black(), LineWidth::DefaultValues()).GetHashCode(),
              ShadowSettings::Custom(5, 5, 90, Color::black(), LineWidth::DefaultValues()).GetHashCode());
    EXPECT_NE(VerticesSettings::Custom(10, 32).GetHashCode(), VerticesSettings::Custom(10, 16).GetHashCode());
    // Channels are shifted differently, so swapping two does not cancel out.
    EXPECT_NE(BodySettings::Colored({1, 0.5f, 0, 1}).GetHashCode(),
              BodySettings::Colored({0.5f, 1, 0, 1}).GetHashCode());
}

TEST(SettingsRecords, SwitchedOffPartsNormaliseToTheZeroRecord) {
    // The lambda runs at once, so the record can be changed through its setter and still end up
    // const.
    const BodySettings offRed = [] {
        BodySettings b = BodySettings::Colored(Color::red());
        b.hasBody(false);
        return b;
    }();
    // Plain Equals still sees the leftover red against the white of WithoutBody, although neither
    // has a body. Normalising both removes that difference, so two bodies that are equally absent
    // give the same key.
    EXPECT_FALSE(offRed.Equals(BodySettings::WithoutBody()));
    EXPECT_TRUE(offRed.normalizedForKey().Equals(BodySettings::WithoutBody().normalizedForKey()));
    EXPECT_EQ(offRed.normalizedForKey().color(), Color::clear());
    EXPECT_EQ(offRed.normalizedForKey().antialiasingWidth(), 0.0f);
    EXPECT_EQ(offRed.normalizedForKey().antialiasingPosition(), OutlinePosition::Outside);
    // A record whose part is on must pass through unchanged, otherwise visibly different bodies
    // would share a key.
    EXPECT_TRUE(BodySettings::Colored(Color::red()).normalizedForKey().Equals(BodySettings::Colored(Color::red())));

    // Width, position, colour and tiling are set away from the defaults before the stroke is
    // switched off, so a field that normalising forgot to reset would break the comparison with
    // WithoutStroke.
    StrokeSettings offStroke =
        StrokeSettings::Custom(LineWidth::Custom(7, OutlinePosition::Center), Color::red(), LineWidth::DefaultValues(),
                               StrokeTilingSettings::Custom({3, 3}, {1, 1}, true));
    offStroke.hasStroke(false);
    const StrokeSettings zero = offStroke.normalizedForKey();
    EXPECT_TRUE(zero.Equals(StrokeSettings::WithoutStroke().normalizedForKey()));
    EXPECT_EQ(zero.width(), 0.0f);
    EXPECT_FALSE(zero.tiling());
    // The zero record has a tiling scale of 0, not the scale of 1 that a default stroke carries.
    // It serves as a key and is not a usable default.
    EXPECT_EQ(zero.tilingScale(), Vector2::zero());
    EXPECT_EQ(zero.tilingOffset(), Vector2::zero());

    ShadowSettings offShadow = ShadowSettings::Custom(9, 9, 45, Color::red(), LineWidth::DefaultValues());
    offShadow.hasShadow(false);
    // DefaultValues can stand in for a switched-off shadow here because its flag is already false.
    // Size 9 at 45 degrees in red and size 5 at 0 degrees in black fold into the same record.
    EXPECT_TRUE(offShadow.normalizedForKey().Equals(ShadowSettings::DefaultValues().normalizedForKey()));
    EXPECT_EQ(offShadow.normalizedForKey().width(), 0.0f);
}

TEST(SettingsRecords, StrokeAttributesReachTheirParts) {
    StrokeSettings stroke = StrokeSettings::DefaultValues();
    stroke.tiling(true);
    stroke.tilingScale({2, 3});
    stroke.tilingOffset({0.5f, 0});
    stroke.tilingRotate(true);
    // The four setters on the stroke write into its nested tiling record. Comparing that record as
    // a whole proves each value landed in the right field, and assigning a new one must show
    // through the same getters.
    EXPECT_TRUE(stroke.tilingSettings().Equals(StrokeTilingSettings::Custom({2, 3}, {0.5f, 0}, true)));
    stroke.tilingSettings(StrokeTilingSettings::WithoutTiling());
    EXPECT_FALSE(stroke.tiling());
    EXPECT_FALSE(stroke.tilingRotate());
}

}  // namespace
}  // namespace QModules::ProceduralPolygons
