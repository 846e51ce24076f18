#pragma once
// ButtonStyleAsset: a button's look in each of its states -- normal, pressed
// and disabled -- as a designer writes it in one JSON asset. Each state may
// give the four aspects of a button style:
//
//   "color":       {"background": look, "top": look, "bottom": look,
//                   "foreground": look, "flare": look, "overlay": look}
//   "rounding":    {"background": rounding, ... the same six roles}
//   "composition": {"background": true, "top": true, "bottom": true,
//                   "foreground": true, "flare": true}
//   "size":        {"body": 1, "content": 1}
//
// where a look and a rounding are written as PolygonStyleReader describes.
// Beside the states, "focus": {"color": look, "rounding": rounding} is the
// ring that shows the keyboard's focus on the button (see FocusScope).
// "normal" is required: it is the look a button returns to. An aspect a
// state leaves out is null (no change of that aspect in that state); a role
// left out of "color" or "rounding" is skipped by the stylizer; a
// composition flag left out is true; a size left out is 1, and a size must
// be from kMinimumSize to kMaximumSize.
//
// FromJson throws Engine::DataError naming the source and the member for
// anything it cannot use, and warns about members it does not know.

#include <memory>
#include <string>

#include "buttons/ColorStyle.h"
#include "buttons/CompositionStyle.h"
#include "buttons/RoundingStyle.h"
#include "buttons/SizeStyle.h"
#include "polygons/ProceduralPolygonStyle.h"
#include "polygons/RoundingStyle.h"
#include "engine/storage/Json.h"

namespace QModules::Buttons {

struct ButtonLook {
    std::shared_ptr<const ColorStyle> color;
    std::shared_ptr<const CompositionStyle> composition;
    std::shared_ptr<const RoundingStyle> rounding;
    std::shared_ptr<const SizeStyle> size;
};

struct ButtonStyleAsset {
    static constexpr float kMinimumSize = 0.1f;
    static constexpr float kMaximumSize = 10.0f;

    ButtonLook normal;
    ButtonLook pressed;
    ButtonLook disabled;
    // The focus ring; null where the asset gives none.
    std::shared_ptr<const ProceduralPolygons::ProceduralPolygonStyle> focusColor;
    std::shared_ptr<const ProceduralPolygons::RoundingStyle> focusRounding;

    // `source` names the asset in messages ("Styles/Buttons/Primary.json").
    [[nodiscard]] static ButtonStyleAsset FromJson(const Engine::Json& asset, std::string source);
};

}  // namespace QModules::Buttons
