#pragma once
// PopupModelTemplate: a popup made from a Popup template as it stands.

#include <functional>

#include "app/ui/popups/PopupModel.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"

namespace GameTemplate::UI::Popups {

class PopupModelTemplate : public PopupModel {
public:
    PopupModelTemplate(Engine::PrefabRef popupTemplate, std::function<void()> onShownCallback);

    [[nodiscard]] Popup& Instantiate() override;

protected:
    // The template's root component of type T, created at the root of the
    // active scene; std::logic_error when the root has none.
    template <class T>
    [[nodiscard]] T& InstantiateAs() const {
        return m_template->InstantiateAs<T>(Engine::Scenes().activeScene());
    }

private:
    Engine::PrefabRef m_template;
};

}  // namespace GameTemplate::UI::Popups
