#pragma once
// Popup: the content of a popup screen. It zooms in when shown and out when
// hidden (Animation), and rebuilds its layout once before its first frame.
// Its layout parts are designer references; the popup screen hands it the
// application instance when it takes it.
//
// Once hidden, the popup's own buttons do nothing: a press during the close
// animation must not run a callback or close another popup.

#include <functional>

#include "engine/core/Component.h"

namespace Engine::UI {
class RectTransform;
}

namespace GameTemplate::Application {
class ApplicationInstance;
}

namespace GameTemplate::UI::Popups {

class Popup : public Engine::Component {
public:
    struct Layout {
        Engine::WeakRef<Engine::UI::RectTransform> header;
        Engine::WeakRef<Engine::UI::RectTransform> verticalContainer;
        Engine::WeakRef<Engine::UI::RectTransform> horizontalContainer;
        Engine::WeakRef<Engine::UI::RectTransform> footer;
    };

    explicit Popup(Layout layout = {});

    void Initialize(Application::ApplicationInstance& applicationInstance);

    void Show(float duration, std::function<void()> onShown);
    void Hide(float duration, std::function<void()> onHidden);
    [[nodiscard]] bool isHidden() const { return m_hidden; }

protected:
    void Start() override;
    // When Hide starts, whatever asked for it.
    virtual void OnHide() {}

    // Null until Initialize.
    [[nodiscard]] Application::ApplicationInstance* applicationInstance() const { return _applicationInstance.get(); }
    [[nodiscard]] Engine::UI::RectTransform* footer() const { return _layout.footer.get(); }
    // Raises the close signal of the PopupCloseButton among the popup and
    // its active children; nothing once the popup is hidden.
    void RequestClose() const;

private:
    [[nodiscard]] Engine::UI::RectTransform& layoutRect() const;

    Layout _layout;
    Engine::WeakRef<Application::ApplicationInstance> _applicationInstance;
    bool m_hidden = false;
};

}  // namespace GameTemplate::UI::Popups
