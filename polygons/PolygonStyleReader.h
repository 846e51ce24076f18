#pragma once
// PolygonStyleReader: polygon styles from designer data (JSON objects), so
// that a look is restyled by editing an asset.
//
// A polygon look (ProceduralPolygonStyle) is an object of up to four parts;
// a part left out is switched off (no body, no stroke, no shadow) or, for
// the corner colours, left as the graphic has them:
//
//   "body":    {"color": "#RRGGBB[AA]", "antialiasing": 1}
//   "stroke":  {"color": ..., "width": 3, "position": "inside" | "outside" |
//               "center", "antialiasing": 1}
//   "shadow":  {"color": ..., "width": 5, "offset": 5, "angle": 0,
//               "antialiasing": 1}
//   "corners": ["#RRGGBB[AA]", ...]            one colour per corner
//
// A rounding (RoundingStyle) is {"radius": r} for the four corners of a
// rectangle, or {"radii": [r0, r1, ...]} for one corner each, with
// "isPercentage": true when the values are fractions of the largest
// possible rounding rather than units.
//
// Widths, offsets and radii must be 0 or more, and every number stays within
// the bounds below: a value past them is a slip, and would cost the mesh
// generator dearly or overflow it. Any value the look cannot use throws
// Engine::DataError naming the file and the member (see JsonReader); members
// the reader does not know are left to the caller's WarnAboutUnknownMembers.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/storage/JsonReader.h"
#include "polygons/ProceduralPolygonStyle.h"
#include "polygons/RoundingStyle.h"

namespace QModules::ProceduralPolygons {

// The bounds of a look's numbers, in the graphic's units where they are lengths.
inline constexpr float kMaxAntialiasing = 100.0f;
inline constexpr float kMaxOutlineLength = 1000.0f;  // stroke width, shadow width and offset
inline constexpr float kMaxShadowAngle = 360.0f;     // degrees, either way
inline constexpr float kMaxRadius = 10000.0f;        // a percentage: at most 1
inline constexpr std::size_t kMaxRadii = 64;

[[nodiscard]] std::shared_ptr<const ProceduralPolygonStyle> ReadPolygonStyle(Engine::JsonReader& reader);
[[nodiscard]] std::shared_ptr<const RoundingStyle> ReadRoundingStyle(Engine::JsonReader& reader);

// For the styles of a control's several graphics (a button's roles, a
// popup's parts): reads each member of `reader` named in `parts` that is
// present, with `read` (one of the two above), into its field.
template <class Field, class Read>
void ReadPartStyles(Engine::JsonReader& reader, std::initializer_list<std::pair<std::string_view, Field*>> parts,
                    Read read) {
    // Not a structured binding: clang 14, which builds the fuzz targets,
    // cannot capture one in a lambda.
    for (const auto& part : parts) {
        Field* field = part.second;
        reader.ReadObject(part.first, [&](Engine::JsonReader& member) { *field = read(member); });
    }
}

}  // namespace QModules::ProceduralPolygons
