#pragma once
// CanvasChangeDetector: tells the safe-area containers under a root canvas
// when the canvas may have moved relative to the device's safe area.
//
// Every frame (Update) it compares the canvas rectangle's size, its local
// scale and local position with the values it stored, and the screen
// orientation: a difference of 1 or more in any component, or another
// orientation, raises OnChanged and stores the new values. The first frame
// always counts as a change.
//
// OnChanged listeners run from the detector's Update; they are borrowed and
// are removed by their owners before those go away.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {
class Canvas;
class RectTransform;
}  // namespace Engine::UI

namespace QModules::SafeArea {

class CanvasChangeDetector final : public Engine::Component {
public:
    // The detector on the canvas's object, added to it when there is none.
    static CanvasChangeDetector& GetDetector(Engine::UI::Canvas& canvas);

    [[nodiscard]] Engine::UI::UIEvent<>& OnChanged() { return m_onChanged; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::UI::UIEvent<> m_onChanged;
    Engine::WeakRef<Engine::UI::RectTransform> m_layoutRect;
    Engine::Vector2 m_previousCanvasSize;
    Engine::Vector3 m_previousCanvasScale;
    Engine::Vector3 m_previousCanvasPosition;
    std::optional<Engine::Render::ScreenOrientation> m_previousScreenOrientation;
};

}  // namespace QModules::SafeArea
