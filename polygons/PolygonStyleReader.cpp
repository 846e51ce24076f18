#include "polygons/PolygonStyleReader.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace QModules::ProceduralPolygons {
namespace {

// Corners of the rectangle a single "radius" rounds.
constexpr std::size_t kRectangleCorners = 4;

void CheckLength(Engine::JsonReader& reader, std::string_view name, float value, float max) {
    if (value < 0.0f) reader.Fail(name, fmt::format("must be 0 or more (found: {})", value));
    if (value > max) reader.Fail(name, fmt::format("must be at most {} (found: {})", max, value));
}

// A length member, 0 to `max`, into the settings attribute of `get` and `set`.
template <class Settings>
void ReadLength(Engine::JsonReader& reader, std::string_view name, float max, Settings& settings,
                float (Settings::*get)() const, void (Settings::*set)(float)) {
    float value = (settings.*get)();
    if (!reader.Read(name, value)) return;
    CheckLength(reader, name, value, max);
    (settings.*set)(value);
}

template <class Settings>
void ReadColor(Engine::JsonReader& reader, Settings& settings) {
    // Works for any settings type with a color getter and setter; an absent colour keeps the
    // default.
    Engine::Color color = settings.color();
    if (reader.ReadColor("color", color)) settings.color(color);
}

void ReadPosition(Engine::JsonReader& reader, StrokeSettings& stroke) {
    std::string text;
    if (!reader.Read("position", text)) return;
    // The match is exact and case-sensitive, so "Outside" is refused.
    if (text == "outside") return stroke.position(OutlinePosition::Outside);
    if (text == "inside") return stroke.position(OutlinePosition::Inside);
    if (text == "center") return stroke.position(OutlinePosition::Center);
    reader.Fail("position", fmt::format("must be \"inside\", \"outside\" or \"center\" (found: \"{}\")", text));
}

BodySettings ReadBody(Engine::JsonReader& reader) {
    BodySettings body = BodySettings::DefaultValues();
    ReadColor(reader, body);
    ReadLength(reader, "antialiasing", kMaxAntialiasing, body, &BodySettings::antialiasingWidth, &BodySettings::antialiasingWidth);
    return body;
}

StrokeSettings ReadStroke(Engine::JsonReader& reader) {
    StrokeSettings stroke = StrokeSettings::DefaultValues();
    ReadColor(reader, stroke);
    ReadLength(reader, "width", kMaxOutlineLength, stroke, &StrokeSettings::width, &StrokeSettings::width);
    ReadPosition(reader, stroke);
    ReadLength(reader, "antialiasing", kMaxAntialiasing, stroke, &StrokeSettings::antialiasingWidth, &StrokeSettings::antialiasingWidth);
    return stroke;
}

ShadowSettings ReadShadow(Engine::JsonReader& reader) {
    ShadowSettings shadow = ShadowSettings::DefaultValues();
    shadow.hasShadow(true);
    ReadColor(reader, shadow);
    ReadLength(reader, "width", kMaxOutlineLength, shadow, &ShadowSettings::width, &ShadowSettings::width);
    ReadLength(reader, "offset", kMaxOutlineLength, shadow, &ShadowSettings::offset, &ShadowSettings::offset);
    float angle = shadow.angle();
    if (reader.Read("angle", angle)) {
        if (std::abs(angle) > kMaxShadowAngle) {
            reader.Fail("angle", fmt::format("must be from -{0} to {0} (found: {1})", kMaxShadowAngle, angle));
        }
        shadow.angle(angle);
    }
    ReadLength(reader, "antialiasing", kMaxAntialiasing, shadow, &ShadowSettings::antialiasingWidth, &ShadowSettings::antialiasingWidth);
    return shadow;
}

}  // namespace

std::shared_ptr<const ProceduralPolygonStyle> ReadPolygonStyle(Engine::JsonReader& reader) {
    auto body = std::make_shared<BodyStyle>();
    // Leaving out "body" keeps this switched-off record, while an empty object, "body": {}, gives
    // a body with default values. Stroke and shadow follow the same pattern.
    body->body = BodySettings::WithoutBody();
    reader.ReadObject("body", [&](Engine::JsonReader& part) { body->body = ReadBody(part); });
    auto stroke = std::make_shared<StrokeStyle>();
    stroke->stroke = StrokeSettings::WithoutStroke();
    reader.ReadObject("stroke", [&](Engine::JsonReader& part) { stroke->stroke = ReadStroke(part); });
    auto shadow = std::make_shared<ShadowStyle>();
    shadow->shadow = ShadowSettings::WithoutShadow();
    reader.ReadObject("shadow", [&](Engine::JsonReader& part) { shadow->shadow = ReadShadow(part); });
    auto corners = std::make_shared<CornersStyle>();
    reader.ReadColors("corners", corners->cornersColors);

    auto style = std::make_shared<ProceduralPolygonStyle>();
    style->bodyStyle = std::move(body);
    style->strokeStyle = std::move(stroke);
    style->shadowStyle = std::move(shadow);
    style->cornersStyle = std::move(corners);
    return style;
}

std::shared_ptr<const RoundingStyle> ReadRoundingStyle(Engine::JsonReader& reader) {
    bool isPercentage = false;
    reader.Read("isPercentage", isPercentage);
    std::vector<float> radii;
    float radius = 0.0f;
    const bool hasRadius = reader.Read("radius", radius);
    const bool hasRadii = reader.Read("radii", radii);
    if (hasRadius && hasRadii) reader.Fail("radii", "cannot stand beside \"radius\": give one of the two");
    if (radii.size() > kMaxRadii) {
        reader.Fail("radii", fmt::format("has {} entries, at most {} (one per corner)", radii.size(), kMaxRadii));
    }
    if (hasRadius) radii.assign(kRectangleCorners, radius);
    if (!hasRadius && !hasRadii) reader.Fail("radius", "is missing (or give \"radii\", one per corner)");

    auto style = std::make_shared<RoundingStyle>();
    for (std::size_t i = 0; i < radii.size(); ++i) {
        const std::string name = hasRadius ? "radius" : fmt::format("radii[{}]", i);
        CheckLength(reader, name, radii[i], isPercentage ? 1.0f : kMaxRadius);
        style->cornersRoundings.push_back({isPercentage, radii[i]});
    }
    return style;
}

}  // namespace QModules::ProceduralPolygons
