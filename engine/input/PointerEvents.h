#pragma once
// Pointer input of one frame: mouse buttons and touches as one stream.
//
// Positions are screen pixels of the render output (origin top left, y
// down), already scaled for high-DPI displays. A touch and the mouse never
// both report the same press (synthesized mouse events from touches are
// switched off). The input system fills the frame's list in its input phase;
// readers (the interface toolkit's pointer routing) consume it the same frame.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine::Input {

enum class PointerPhase { Down = 0, Move = 1, Up = 2, Cancel = 3 };

struct PointerEvent {
    // The mouse is pointer -1; touches have their finger ids (0 and up).
    std::int64_t pointerId = -1;
    PointerPhase phase = PointerPhase::Move;
    Vector2 position;
};

// This frame's pointer events in arrival order, and the pointers held now.
class PointerFrame {
public:
    [[nodiscard]] const std::vector<PointerEvent>& events() const { return m_events; }
    void Push(const PointerEvent& event) { m_events.push_back(event); }
    void Clear() { m_events.clear(); }

private:
    std::vector<PointerEvent> m_events;
};

}  // namespace Engine::Input
