#include "content/StyleAssetChecks.h"

#include <string_view>

#include "content/ApplicationTemplates.h"
#include "content/GameButtons.h"
#include "content/ProgressionTemplates.h"
#include "content/StyleAssets.h"

namespace Content {

void CheckStyleAssets() {
    for (const std::string_view button : {GameButtons::kPrimaryStyle, GameButtons::kSecondaryStyle,
                                          GameButtons::kDangerStyle, ProgressionTemplates::kCardStyle}) {
        static_cast<void>(StyleAssets::ButtonStyle(button));
    }
    static_cast<void>(StyleAssets::PopupStyle(kPopupFrameStyle));
}

}  // namespace Content
