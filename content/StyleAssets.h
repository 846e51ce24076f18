#pragma once
// StyleAssets: the interface's style assets, by name. A button style named
// "Primary" is the file Styles/Buttons/Primary.json below the content
// root, a popup style named "Frame" is Styles/Popups/Frame.json; their
// formats are ButtonStyleAsset's and PopupStyleAsset's.
//
// Each file is read once and shared by every control that uses it; a
// missing or faulty file throws Engine::DataError naming the file and the
// member. Main thread only.

#include <string_view>

#include "app/ui/popups/PopupStyleAsset.h"
#include "buttons/ButtonStyleAsset.h"

namespace Content::StyleAssets {

[[nodiscard]] const QModules::Buttons::ButtonStyleAsset& ButtonStyle(std::string_view name);
[[nodiscard]] const GameTemplate::UI::Popups::PopupStyleAsset& PopupStyle(std::string_view name);

}  // namespace Content::StyleAssets
