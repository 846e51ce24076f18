#include "buttons/ButtonStyleAsset.h"

#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/storage/JsonReader.h"
#include "polygons/PolygonStyleReader.h"

namespace QModules::Buttons {
namespace {

// Reads the six role members of `reader` into the six role fields of a
// colour or rounding style.
template <class Style, class ReadRole>
std::shared_ptr<const Style> ReadRoles(Engine::JsonReader& reader, ReadRole readRole) {
    auto style = std::make_shared<Style>();
    // The table holds addresses of fields in the new style, so reading has to finish before the
    // style is handed out as const. The caller's readRole decides how one role is parsed, which
    // lets colours and roundings share this code.
    ProceduralPolygons::ReadPartStyles<typename Style::PolygonStyle>(
        reader,
        {{"background", &style->backgroundStyle},
         {"top", &style->topStyle},
         {"bottom", &style->bottomStyle},
         {"foreground", &style->foregroundStyle},
         {"flare", &style->flareStyle},
         {"overlay", &style->overlayStyle}},
        readRole);
    return style;
}

// A flag the object leaves out keeps its default of true. There is no overlay entry because
// CompositionStyle has no flag for it.
std::shared_ptr<const CompositionStyle> ReadComposition(Engine::JsonReader& reader) {
    auto style = std::make_shared<CompositionStyle>();
    reader.Read("background", style->hasBackground);
    reader.Read("top", style->hasTop);
    reader.Read("bottom", style->hasBottom);
    reader.Read("foreground", style->hasForeground);
    reader.Read("flare", style->hasFlare);
    return style;
}

void ReadSize(Engine::JsonReader& reader, std::string_view name, float& target) {
    if (!reader.Read(name, target)) return;
    if (target < ButtonStyleAsset::kMinimumSize) {
        reader.Fail(name, fmt::format("must be at least {} (found: {})", ButtonStyleAsset::kMinimumSize, target));
    }
    if (target > ButtonStyleAsset::kMaximumSize) {
        reader.Fail(name, fmt::format("must be at most {} (found: {})", ButtonStyleAsset::kMaximumSize, target));
    }
}

ButtonLook ReadLook(Engine::JsonReader& reader) {
    ButtonLook look;
    reader.ReadObject("color", [&](Engine::JsonReader& aspect) {
        look.color = ReadRoles<ColorStyle>(aspect, ProceduralPolygons::ReadPolygonStyle);
    });
    reader.ReadObject("rounding", [&](Engine::JsonReader& aspect) {
        look.rounding = ReadRoles<RoundingStyle>(aspect, ProceduralPolygons::ReadRoundingStyle);
    });
    reader.ReadObject("composition", [&](Engine::JsonReader& aspect) { look.composition = ReadComposition(aspect); });
    reader.ReadObject("size", [&](Engine::JsonReader& aspect) {
        auto size = std::make_shared<SizeStyle>();
        ReadSize(aspect, "body", size->bodySize);
        ReadSize(aspect, "content", size->contentSize);
        look.size = std::move(size);
    });
    return look;
}

}  // namespace

ButtonStyleAsset ButtonStyleAsset::FromJson(const Engine::Json& asset, std::string source) {
    Engine::JsonReader reader(asset, std::move(source));
    ButtonStyleAsset styles;
    // Only this state's result is checked; the other states and the focus ring may be absent.
    if (!reader.ReadObject("normal", [&](Engine::JsonReader& state) { styles.normal = ReadLook(state); })) {
        reader.Fail("normal", "is missing: it is the look the button returns to");
    }
    reader.ReadObject("pressed", [&](Engine::JsonReader& state) { styles.pressed = ReadLook(state); });
    reader.ReadObject("disabled", [&](Engine::JsonReader& state) { styles.disabled = ReadLook(state); });
    reader.ReadObject("focus", [&](Engine::JsonReader& focus) {
        focus.ReadObject("color", [&](Engine::JsonReader& part) { styles.focusColor = ProceduralPolygons::ReadPolygonStyle(part); });
        focus.ReadObject("rounding", [&](Engine::JsonReader& part) {
            styles.focusRounding = ProceduralPolygons::ReadRoundingStyle(part);
        });
    });
    // Comes after all the reads, since the reader is told the known names only by being asked for
    // them.
    reader.WarnAboutUnknownMembers();
    return styles;
}

}  // namespace QModules::Buttons
