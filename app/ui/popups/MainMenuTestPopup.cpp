/*
 * Builds popup models from the templates in the application's settings and passes them to the UI
 * manager, whose second argument chooses between showing at once and queueing. The queued chain
 * runs through ShowQueuedPopup, which gives the next model a "Yes" callback that calls it again.
 */
#include "app/ui/popups/MainMenuTestPopup.h"

#include <memory>

#include "app/ApplicationInstance.h"
#include "app/UIManager.h"
#include "app/ui/popups/PopupModelSimpleInfo.h"
#include "app/ui/popups/PopupModelSimpleYesNo.h"

namespace GameTemplate::UI::Popups {
namespace {

// "Yes" queues the next copy. The callback holds only the application, so
// it still works when the test popup that started the chain has closed.
void ShowQueuedPopup(const Engine::WeakRef<Application::ApplicationInstance>& application) {
    // Checked on each call, because "Yes" may be pressed long after the callback was made; without
    // an application the chain ends.
    if (!application) return;
    const Settings::UIScreensSettings& screens = application->ApplicationSettings().UIScreensSettings();
    application->UIManager()->ShowPopup(
        std::make_unique<PopupModelSimpleYesNo>(screens.SimpleYesNoPopup(), "Queued popup",
                                                "Do you want to queue another popup?", "Yes", "No, please",
                                                [application] { ShowQueuedPopup(application); }, nullptr, nullptr),
        false);
}

}  // namespace

void MainMenuTestPopup::ShowTestPopup(bool forced) {
    // The pointer is null until Initialize, so this may be called only afterwards.
    Application::ApplicationInstance& application = *applicationInstance();
    if (!forced) {
        ShowQueuedPopup(application);
        return;
    }
    const Settings::UIScreensSettings& screens = application.ApplicationSettings().UIScreensSettings();
    application.UIManager()->ShowPopup(std::make_unique<PopupModelSimpleInfo>(screens.SimpleInfoPopup(), "Forced popup",
                                                                              "I was forced to show", "Ok", nullptr),
                                       true);
}

}  // namespace GameTemplate::UI::Popups
