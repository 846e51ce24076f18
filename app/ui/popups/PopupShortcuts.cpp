/*
 * Shortcuts for showing a popup at once, above what is already shown: one from a plain template,
 * one as a yes/no question.
 */
#include "app/ui/popups/PopupShortcuts.h"

#include <memory>
#include <utility>

#include "app/ApplicationInstance.h"
#include "app/UIManager.h"
#include "app/ui/PopupScreenController.h"
#include "app/ui/popups/PopupModelSimpleYesNo.h"
#include "app/ui/popups/PopupModelTemplate.h"

namespace GameTemplate::UI::Popups {

Popup& ShowNow(Application::ApplicationInstance& application, const Engine::PrefabRef& popupTemplate) {
    Application::UIManager& ui = *application.UIManager();
    ui.ShowPopup(std::make_unique<PopupModelTemplate>(popupTemplate, nullptr), true);
    // Relies on the popup being forced: the top screen is then the one just opened, whereas a
    // queued popup might still be waiting.
    return *ui.topPopupScreen()->popup();
}

// Returns without waiting for the answer. "No" has no callback, so only onYes can act on the
// choice.
void Ask(Application::ApplicationInstance& application, Question question, std::function<void()> onYes) {
    application.UIManager()->ShowPopup(
        std::make_unique<PopupModelSimpleYesNo>(
            application.ApplicationSettings().UIScreensSettings().SimpleYesNoPopup(), std::move(question.title),
            std::move(question.message), std::move(question.yes), std::move(question.no), std::move(onYes), nullptr,
            nullptr),
        true);
}

}  // namespace GameTemplate::UI::Popups
