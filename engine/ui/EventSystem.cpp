/*
 * Turns raw pointer events into calls on handler components, keeping one Pointer entry per pointer
 * id between events. The current system reads the input in Update and passes each event through
 * ProcessPointerEvent to Process, which finds the object under the pointer and picks among
 * UpdateHover, Press, Drag and Release by phase. These climb the parents to find a target and call
 * it through Execute. They share state in the pointer's PointerEventData: Press chooses the press
 * and drag targets that Drag and Release use later.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine::UI {
namespace {

// In the order of enabling; the front one is current, and disabling it hands over to the next.
std::vector<EventSystem*> g_enabled;

// The handler interfaces do not derive from Component, so the enabled state is reached by a
// cross-cast. A handler that is no component counts as disabled.
template <class Handler>
bool IsEnabledHandler(Handler* handler) {
    const auto* component = dynamic_cast<const Component*>(handler);
    return component != nullptr && component->isActiveAndEnabled();
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    const std::vector<Handler*> handlers = object.GetComponents<Handler>();
    return std::any_of(handlers.begin(), handlers.end(), [](Handler* h) { return IsEnabledHandler(h); });
}

// The object itself or its nearest parent with an enabled Handler.
template <class Handler>
GameObject* FindHandlerTarget(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (HasHandler<Handler>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Calls `call` on every enabled Handler of `target` (and nothing if the
// object is gone or inactive). A handler may disable the ones after it; one
// that throws is logged and routing goes on.
template <class Handler, class Call>
void Execute(GameObject* target, Call&& call) {
    if (target == nullptr || !target->activeInHierarchy()) return;
    for (Handler* handler : target->GetComponents<Handler>()) {
        if (!IsEnabledHandler(handler)) continue;
        try {
            call(*handler);
        } catch (...) {
            Log::Exception(std::current_exception(), dynamic_cast<const Object*>(handler));
        }
    }
}

// Returns the object whose handlers were called, even if they threw, or null when no parent has an
// enabled one.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* start, Call&& call) {
    GameObject* target = FindHandlerTarget<Handler>(start);
    Execute<Handler>(target, call);
    return target;
}

// Null when either object is missing or they share no parent; the hover loops then climb to the
// scene root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    for (Transform* t = &a->transform(); t != nullptr; t = t->parent()) {
        if (b->transform().IsChildOf(*t)) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() { return g_enabled.empty() ? nullptr : g_enabled.front(); }

void EventSystem::OnEnable() { g_enabled.push_back(this); }

void EventSystem::OnDisable() {
    std::erase(g_enabled, this);
    // A handler may switch the event system off while it holds a pointer's
    // state; forget the pointers once that event is done.
    if (m_processing) {
        m_forgetPointers = true;
    } else {
        m_pointers.clear();
    }
}

void EventSystem::Update() {
    if (current() != this) return;
    const auto* input = Runtime::Current().FindSystem<Input::InputSystem>();
    if (input == nullptr) return;
    for (const Input::PointerEvent& event : input->pointers().events()) {
        if (!isActiveAndEnabled()) return;  // a handler switched the event system off
        ProcessPointerEvent(event);
    }
}

const PointerEventData* EventSystem::pointerData(std::int64_t pointerId) const {
    const auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGameObject(std::int64_t pointerId) const {
    const PointerEventData* data = pointerData(pointerId);
    return data != nullptr && data->pointerCurrentRaycast.gameObject;
}

void EventSystem::ProcessPointerEvent(const Input::PointerEvent& event) {
    // A nested event is dropped, not queued for later.
    if (m_processing) return;  // fed from inside a handler
    m_processing = true;
    Process(event);
    m_processing = false;
    if (m_forgetPointers) {
        m_forgetPointers = false;
        m_pointers.clear();
    }
}

void EventSystem::Process(const Input::PointerEvent& event) {
    // An entry outlives its Up, so lastPress and clickTime are still there for the next press to
    // count clicks.
    const auto [it, isNew] = m_pointers.try_emplace(event.pointerId);
    Pointer& pointer = it->second;
    PointerEventData& data = pointer.data;
    // Input y runs down from the top, interface y up from the bottom: on a screen 1080 high, 100
    // becomes 980.
    const Vector2 position{event.position.x, static_cast<float>(Render::Screen::height()) - event.position.y};
    data.pointerId = event.pointerId;
    // Has to be read before position is overwritten. A pointer's first event has no earlier
    // position, so its delta is zero.
    data.delta = isNew ? Vector2{} : position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = m_raycaster.Raycast(position).value_or(RaycastResult{{}, {}, {}, position});
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    const bool isFinger = event.pointerId >= 0;

    switch (event.phase) {
        case Input::PointerPhase::Down:
            if (pointer.pressed) Release(pointer, hit, false);  // its up was lost
            // Hover goes first, so an object gets its enter before its down; on Up the release
            // goes first, so up and click arrive before the exit.
            UpdateHover(data, hit);
            Press(pointer, hit);
            break;
        case Input::PointerPhase::Move:
            UpdateHover(data, hit);
            if (pointer.pressed) Drag(pointer);
            break;
        case Input::PointerPhase::Up:
        case Input::PointerPhase::Cancel: {
            const bool cancelled = event.phase == Input::PointerPhase::Cancel;
            if (pointer.pressed) Release(pointer, hit, !cancelled);
            // A lifted finger is over nothing; the mouse stays where it is.
            UpdateHover(data, isFinger || cancelled ? nullptr : hit);
            break;
        }
    }
}

// The fields set before the down handlers run are theirs to change: clearing useDragThreshold, for
// example, lets the first movement start a drag. The press target, click count and drag target are
// set afterwards, overwriting what a handler put there.
void EventSystem::Press(Pointer& pointer, GameObject* hit) {
    PointerEventData& data = pointer.data;
    pointer.pressed = true;
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Without a down handler the nearest click handler becomes the press target, so a component
    // that handles just clicks still gets them.
    if (pressed == nullptr) pressed = FindHandlerTarget<IPointerClickHandler>(hit);

    const float now = Time::unscaledTime();
    const bool sameTarget = pressed != nullptr && pressed == data.lastPress.get();
    // Measured from press to press: three presses on one object, each within kMultiClickTime of
    // the one before, count 1, 2, 3. A slower press or another target starts again at 1.
    data.clickCount = sameTarget && now - data.clickTime < kMultiClickTime ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    data.pointerDrag = FindHandlerTarget<IDragHandler>(hit);
}

void EventSystem::Release(Pointer& pointer, GameObject* hit, bool allowClick) {
    PointerEventData& data = pointer.data;
    GameObject* pressed = data.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The search climbs from the object under the pointer, so pressing one child of a button and
    // letting go over another still clicks the button. Dragging the pressed object itself leaves
    // eligibleForClick set, so a click follows unless a handler clears it.
    if (allowClick && data.eligibleForClick && pressed != nullptr &&
        pressed == FindHandlerTarget<IPointerClickHandler>(hit)) {
        Execute<IPointerClickHandler>(pressed, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag.get(), [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    pointer.pressed = false;
    data.eligibleForClick = false;
    data.dragging = false;
    data.lastPress = pressed;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::Drag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    GameObject* dragTarget = data.pointerDrag.get();
    if (dragTarget == nullptr || data.delta == Vector2{}) return;
    if (!data.dragging) {
        const auto threshold = static_cast<float>(m_dragThreshold);
        // Squares are compared to spare the root. With a threshold of 10, a move of (6, 8) from
        // the press position gives 100, which is not below 100, so the drag begins. Slow movement
        // adds up, as the distance is taken from the press.
        if (data.useDragThreshold && (data.position - data.pressPosition).sqrMagnitude() < threshold * threshold)
            return;
        Execute<IBeginDragHandler>(dragTarget, [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after the begin handlers, which therefore still see dragging as false. The same
        // event goes on to send the first OnDrag.
        data.dragging = true;
    }
    // The drag takes the press away from another object: it gets its up
    // now, and no click.
    GameObject* pressed = data.pointerPress.get();
    if (pressed != nullptr && pressed != dragTarget) {
        Execute<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.lastPress = pressed;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(dragTarget, [&data](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* target) {
    GameObject* current = data.pointerEnter.get();
    // A destroyed object reads as null here, so its surviving parents in hovered get an exit now
    // and, if there is a new target above or beside it, an enter below.
    if (target == nullptr || current == nullptr) {
        // Moved to a local because handlers can reach data.hovered while the loop runs.
        const std::vector<WeakRef<GameObject>> leaving = std::move(data.hovered);
        data.hovered.clear();
        for (const WeakRef<GameObject>& object : leaving) {
            Execute<IPointerExitHandler>(object.get(), [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
        }
        current = nullptr;
        if (target == nullptr) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (current == target) return;

    // Moving from one child to its sibling exits the first and enters the second, while the parent
    // they share hears nothing.
    GameObject* common = FindCommonRoot(current, target);
    for (Transform* t = current ? &current->transform() : nullptr; t != nullptr; t = t->parent()) {
        GameObject& object = t->gameObject();
        if (&object == common) break;
        std::erase_if(data.hovered, [&object](const WeakRef<GameObject>& h) { return h.get() == &object; });
        Execute<IPointerExitHandler>(&object, [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    data.pointerEnter = target;
    for (Transform* t = &target->transform(); t != nullptr && &t->gameObject() != common; t = t->parent()) {
        // Recorded whether or not the object has an enter handler, so that its exit handlers are
        // still reached later.
        data.hovered.emplace_back(t->gameObject());
        Execute<IPointerEnterHandler>(&t->gameObject(), [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

}  // namespace Engine::UI
