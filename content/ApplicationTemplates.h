#pragma once
// The application shell's templates: the root and loading canvases, the
// loading screen, the popup screen, the simple info and yes/no popups, the
// main-menu test popup and the main-menu and gameplay screens, gathered in
// the application settings the application object is made with.

#include <memory>
#include <string_view>

#include "app/settings/ApplicationSettings.h"

namespace Content {

// Every popup frame's look: Styles/Popups/Frame.json.
inline constexpr std::string_view kPopupFrameStyle = "Frame";

[[nodiscard]] std::shared_ptr<const GameTemplate::Settings::ApplicationSettings> MakeApplicationSettings();

// Installs the shell's popups of the two consent questions in the consent
// module, so the first start asks them.
void InstallConsentPopups();

}  // namespace Content
