#pragma once
// EventSystem: routes pointer input to the interface.
//
// One instance is current: the first enabled one (current()); only it
// works. Each frame its Update takes the input system's pointer events of
// the frame, when there is an input system, and processes them in arrival
// order; ProcessPointerEvent feeds events directly (tests, replays). Each
// pointer id is routed on its own, so several fingers press, drag and
// release different controls at once.
//
// For every event the pointer is raycast (GraphicRaycaster) and:
//   down   enter/exit as needed; OnPointerDown to the handler; the press
//          belongs to it (or to the object that would take the click);
//          the drag to the drag handler under the point;
//   move   enter/exit; while pressed, begin drag past the threshold, drag;
//   up     OnPointerUp to the pressed object; OnPointerClick if the pointer
//          is still over it; OnEndDrag if dragging; a finger then exits;
//   cancel like up without the click.
// Clicks on the same object within kMultiClickTime count up clickCount.
//
// Handlers may destroy or deactivate anything; disabling the event system
// forgets every pointer without further events.

#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

class EventSystem final : public Component {
public:
    static constexpr float kMultiClickTime = 0.3f;

    // The first enabled event system, or nullptr.
    [[nodiscard]] static EventSystem* current();

    // Pixels a pressed pointer moves before a drag begins (default 10).
    [[nodiscard]] int pixelDragThreshold() const { return m_dragThreshold; }
    void pixelDragThreshold(int value) { m_dragThreshold = value < 0 ? 0 : value; }

    // `event` in the input system's terms (pixels, origin top left, y down).
    // Ignored when called from inside a handler.
    void ProcessPointerEvent(const Input::PointerEvent& event);

    // The state of a pointer seen so far, or nullptr.
    [[nodiscard]] const PointerEventData* pointerData(std::int64_t pointerId) const;
    // Whether the pointer is over a raycast target of the interface now.
    [[nodiscard]] bool IsPointerOverGameObject(std::int64_t pointerId = -1) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
    };

    void Process(const Input::PointerEvent& event);
    void Press(Pointer& pointer, GameObject* hit);
    void Release(Pointer& pointer, GameObject* hit, bool allowClick);
    void Drag(Pointer& pointer);
    static void UpdateHover(PointerEventData& data, GameObject* target);

    std::map<std::int64_t, Pointer> m_pointers;
    GraphicRaycaster m_raycaster;
    int m_dragThreshold = 10;
    bool m_processing = false;
    bool m_forgetPointers = false;
};

}  // namespace Engine::UI
