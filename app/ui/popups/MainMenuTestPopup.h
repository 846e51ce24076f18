#pragma once
// MainMenuTestPopup: shows the two ways of showing a popup. Forced, a simple
// info popup appears at once above whatever is shown; queued, a yes/no popup
// waits its turn, and its "Yes" queues another copy of itself.

#include "app/ui/popups/Popup.h"

namespace GameTemplate::UI::Popups {

class MainMenuTestPopup final : public Popup {
public:
    using Popup::Popup;

    void ShowTestPopup(bool forced);
};

}  // namespace GameTemplate::UI::Popups
