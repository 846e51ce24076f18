/*
 * Builds the three popup style objects from one JSON asset. FromJson opens a reader per aspect and
 * fills a fresh style inside the callback, so an aspect whose callback does not run keeps its null
 * pointer. Colour and rounding share ReadParts, which differs between them only in the part reader
 * passed in.
 */
#include "app/ui/popups/PopupStyleAsset.h"

#include <utility>

#include "engine/storage/JsonReader.h"
#include "polygons/PolygonStyleReader.h"

namespace GameTemplate::UI::Popups {
namespace {

// Reads the three part members of `reader` into the three part fields of a
// colour or rounding style.
template <class Style, class ReadPart>
std::shared_ptr<const Style> ReadParts(Engine::JsonReader& reader, ReadPart readPart) {
    // Built as non-const because the reader writes through the member addresses below; callers
    // receive it as a pointer to const. Style must offer these three fields and a PolygonStyle
    // alias.
    auto style = std::make_shared<Style>();
    QModules::ProceduralPolygons::ReadPartStyles<typename Style::PolygonStyle>(
        reader,
        {{"background", &style->backgroundStyle}, {"header", &style->headerStyle}, {"body", &style->bodyStyle}},
        readPart);
    return style;
}

}  // namespace

PopupStyleAsset PopupStyleAsset::FromJson(const Engine::Json& asset, std::string source) {
    namespace Polygons = QModules::ProceduralPolygons;
    Engine::JsonReader reader(asset, std::move(source));
    PopupStyleAsset styles;
    reader.ReadObject("color", [&](Engine::JsonReader& aspect) {
        styles.color = ReadParts<ColorStyle>(aspect, Polygons::ReadPolygonStyle);
    });
    reader.ReadObject("rounding", [&](Engine::JsonReader& aspect) {
        styles.rounding = ReadParts<RoundingStyle>(aspect, Polygons::ReadRoundingStyle);
    });
    reader.ReadObject("composition", [&](Engine::JsonReader& aspect) {
        // Flags the asset omits keep the defaults of CompositionStyle.
        auto composition = std::make_shared<CompositionStyle>();
        aspect.Read("background", composition->hasBackground);
        aspect.Read("header", composition->hasHeader);
        aspect.Read("xButton", composition->hasXButton);
        styles.composition = std::move(composition);
    });
    // Comes last, after all three aspects have been asked for.
    reader.WarnAboutUnknownMembers();
    return styles;
}

}  // namespace GameTemplate::UI::Popups
