#pragma once
// PointerEventData: what the event system knows about one pointer (the
// mouse or one finger), handed to every pointer handler.
//
// Positions are screen pixels with the origin at the bottom left, y up,
// like the interface world space (the input system's top-left positions
// are converted). Times are unscaled seconds. Object references are weak:
// an object destroyed meanwhile reads as null.
//
// Handlers may change useDragThreshold in OnPointerDown (a slider or a
// joystick drags from the first pixel); the rest is the event system's.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Engine::UI {

struct PointerEventData {
    std::int64_t pointerId = -1;  // the mouse is -1, fingers 0 and up
    Vector2 position;
    Vector2 delta;  // since the pointer's previous event
    Vector2 pressPosition;
    float clickTime = 0.0f;  // of the last press
    int clickCount = 0;      // presses in quick succession on one object

    RaycastResult pointerCurrentRaycast;       // the hit under the pointer now
    RaycastResult pointerPressRaycast;         // the hit when pressed
    WeakRef<GameObject> pointerEnter;          // the object the pointer is over
    std::vector<WeakRef<GameObject>> hovered;  // pointerEnter and its parents that were entered
    WeakRef<GameObject> pointerPress;          // the object that handles the press (down or click)
    WeakRef<GameObject> rawPointerPress;       // the object hit when pressed
    WeakRef<GameObject> lastPress;             // pointerPress of the previous press
    WeakRef<GameObject> pointerDrag;           // the object that handles dragging

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
};

}  // namespace Engine::UI
