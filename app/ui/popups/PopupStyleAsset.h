#pragma once
// PopupStyleAsset: the look of a popup frame as a designer writes it in one
// JSON asset, for the frame's colour, rounding and composition stylizers:
//
//   "color":       {"background": look, "header": look, "body": look}
//   "rounding":    {"background": rounding, "header": rounding, "body": rounding}
//   "composition": {"background": true, "header": true, "xButton": true}
//
// where a look and a rounding are written as PolygonStyleReader describes.
// An aspect left out is null (the stylizer keeps the frame as built); a part
// left out of "color" or "rounding" is skipped; a composition flag left out
// is true. FromJson throws Engine::DataError naming the source and the
// member for anything it cannot use, and warns about members it does not
// know.

#include <memory>
#include <string>

#include "app/ui/popups/ColorStyle.h"
#include "app/ui/popups/CompositionStyle.h"
#include "app/ui/popups/RoundingStyle.h"
#include "engine/storage/Json.h"

namespace GameTemplate::UI::Popups {

struct PopupStyleAsset {
    std::shared_ptr<const ColorStyle> color;
    std::shared_ptr<const RoundingStyle> rounding;
    std::shared_ptr<const CompositionStyle> composition;

    // `source` names the asset in messages ("Styles/Popup.json").
    [[nodiscard]] static PopupStyleAsset FromJson(const Engine::Json& asset, std::string source);
};

}  // namespace GameTemplate::UI::Popups
