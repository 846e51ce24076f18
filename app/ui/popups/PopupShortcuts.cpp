#include "app/ui/popups/PopupShortcuts.h"

#include <memory>
#include <utility>

#include "app/ApplicationInstance.h"
#include "app/UIManager.h"
#include "app/ui/PopupScreenController.h"
#include "app/ui/popups/PopupModelSimpleYesNo.h"
#include "app/ui/popups/PopupModelTemplate.h"
#include "app/ui/popups/SimpleYesNoPopup.h"

namespace GameTemplate::UI::Popups {

Popup& ShowNow(Application::ApplicationInstance& application, const Engine::PrefabRef& popupTemplate) {
    Application::UIManager& ui = *application.UIManager();
    ui.ShowPopup(std::make_unique<PopupModelTemplate>(popupTemplate, nullptr), true);
    // Relies on the popup being forced: the top screen is then the one just opened, whereas a
    // queued popup might still be waiting.
    return *ui.topPopupScreen()->popup();
}

Popup& Ask(Application::ApplicationInstance& application, Question question, std::function<void()> onYes) {
    Application::UIManager& ui = *application.UIManager();
    ui.ShowPopup(std::make_unique<PopupModelSimpleYesNo>(
                     application.ApplicationSettings().UIScreensSettings().SimpleYesNoPopup(),
                     std::move(question.title), std::move(question.message), std::move(question.yes),
                     std::move(question.no), std::move(onYes), nullptr, nullptr),
                 true);
    Popup& shown = *ui.topPopupScreen()->popup();
    if (auto* asked = dynamic_cast<SimpleYesNoPopup*>(&shown)) asked->FocusNoFirst();
    return shown;
}

}  // namespace GameTemplate::UI::Popups
