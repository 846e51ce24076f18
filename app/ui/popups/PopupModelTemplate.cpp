/*
 * Keeps the template and creates the popup from it on request, without further setup; derived
 * models override Instantiate to add their texts.
 */
#include "app/ui/popups/PopupModelTemplate.h"

#include <utility>

#include "app/ui/popups/Popup.h"

namespace GameTemplate::UI::Popups {

PopupModelTemplate::PopupModelTemplate(Engine::PrefabRef popupTemplate, std::function<void()> onShownCallback)
    : PopupModel(std::move(onShownCallback)), m_template(std::move(popupTemplate)) {}

Popup& PopupModelTemplate::Instantiate() { return InstantiateAs<Popup>(); }

}  // namespace GameTemplate::UI::Popups
