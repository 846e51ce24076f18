#pragma once
// UIScreensSettings: the templates the application shell builds its
// interface from. A designer asset: the content fills it once and the shell
// only reads it. Each template's root carries the component its name says
// (a ScreenController for the screens, a Popup for the popups); a template
// that does not is a configuration error, reported when it is instantiated.

#include <utility>

#include "engine/core/Prefab.h"

namespace GameTemplate::Settings {

class UIScreensSettings {
public:
    struct Definition {
        Engine::PrefabRef rootCanvas;
        Engine::PrefabRef loadingCanvas;
        Engine::PrefabRef loadingScreen;
        Engine::PrefabRef simpleInfoPopup;
        Engine::PrefabRef simpleYesNoPopup;
        Engine::PrefabRef popupScreen;
        Engine::PrefabRef mainMenuScreen;
        Engine::PrefabRef gamePlayScreen;
    };

    explicit UIScreensSettings(Definition definition) : m_templates(std::move(definition)) {}

    // The canvas that carries screens and popups.
    [[nodiscard]] const Engine::PrefabRef& RootCanvas() const { return m_templates.rootCanvas; }
    // The canvas that carries the loading screen, drawn above the root canvas.
    [[nodiscard]] const Engine::PrefabRef& LoadingCanvas() const { return m_templates.loadingCanvas; }
    [[nodiscard]] const Engine::PrefabRef& LoadingScreen() const { return m_templates.loadingScreen; }
    [[nodiscard]] const Engine::PrefabRef& SimpleInfoPopup() const { return m_templates.simpleInfoPopup; }
    [[nodiscard]] const Engine::PrefabRef& SimpleYesNoPopup() const { return m_templates.simpleYesNoPopup; }
    // The dimmed frame that holds one popup.
    [[nodiscard]] const Engine::PrefabRef& PopupScreen() const { return m_templates.popupScreen; }
    [[nodiscard]] const Engine::PrefabRef& MainMenuScreen() const { return m_templates.mainMenuScreen; }
    [[nodiscard]] const Engine::PrefabRef& GamePlayScreen() const { return m_templates.gamePlayScreen; }

private:
    Definition m_templates;
};

}  // namespace GameTemplate::Settings
