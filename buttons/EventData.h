#pragma once
// EventData: what a button knows about its current or last press, passed
// with its press and release events.

namespace QModules::Buttons {

struct EventData {
    // 1 for a single press, 2 for the second press of a quick series, and so on.
    int timesPressed = 0;
    // Seconds the current or last press has been held.
    float lastPressDuration = 0.0f;
    // Real time (seconds since start) at which the last press began.
    float lastPressStartTime = 0.0f;
    bool longPressHasBeenInvoked = false;

    void Reset() { *this = EventData{}; }
};

}  // namespace QModules::Buttons
