#pragma once
// Shortcuts for the shell's own popups, shown at once (forced) above
// whatever popup is up, since each answers the popup or screen beneath it.

#include <functional>
#include <string>

#include "engine/core/Prefab.h"

namespace GameTemplate::Application {
class ApplicationInstance;
}

namespace GameTemplate::UI::Popups {

class Popup;

// Returns the popup shown.
Popup& ShowNow(Application::ApplicationInstance& application, const Engine::PrefabRef& popupTemplate);

struct Question {
    std::string title;
    std::string message;
    std::string yes;
    std::string no;
};

// A yes/no question whose yes ends or gives something up (quitting, a
// round): the keys' first focus is on no, the safe answer. `onYes` runs on
// yes only (no, the close button and the back key just close it). Returns
// the popup shown.
Popup& Ask(Application::ApplicationInstance& application, Question question, std::function<void()> onYes);

}  // namespace GameTemplate::UI::Popups
