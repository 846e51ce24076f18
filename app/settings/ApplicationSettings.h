#pragma once
// ApplicationSettings: the designer asset the application object is made
// with. Shared and immutable once built.

#include <memory>
#include <utility>

#include "app/settings/UIScreensSettings.h"

namespace GameTemplate::Settings {

class ApplicationSettings {
public:
    explicit ApplicationSettings(std::shared_ptr<const Settings::UIScreensSettings> uiScreensSettings)
        : _uiScreensSettings(std::move(uiScreensSettings)) {}

    [[nodiscard]] const Settings::UIScreensSettings& UIScreensSettings() const { return *_uiScreensSettings; }

private:
    std::shared_ptr<const Settings::UIScreensSettings> _uiScreensSettings;
};

}  // namespace GameTemplate::Settings
