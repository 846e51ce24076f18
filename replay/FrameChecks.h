#pragma once
// FrameChecks: what a recording writes after each frame besides the
// intake, and what a playback compares at the same point: a state check
// once a second of unscaled time (the first after the first frame), and a
// popup mark whenever the popup stack changed. The recorder and the player
// use the same schedule, so their checks fall on the same frames.

#include <optional>

#include "replay/ReplayRecords.h"

namespace Replay {

// Reads the running game; main thread, between frames' work.
class IStateProbe {
public:
    virtual ~IStateProbe() = default;
    // The check of whole second `second`.
    [[nodiscard]] virtual StateCheck Check(std::uint64_t second) = 0;
    // Fills in the popups shown now; cheap enough for every frame.
    virtual void Popups(PopupMark& mark) = 0;
};

class FrameChecks {
public:
    explicit FrameChecks(IStateProbe& probe) : m_probe(probe) {}

    // After the frame that brought unscaled time to `unscaledSeconds`.
    void Take(double unscaledSeconds, std::optional<StateCheck>& check, std::optional<PopupMark>& popups);

private:
    IStateProbe& m_probe;
    std::optional<std::uint64_t> m_lastSecond;
    PopupMark m_popups;
    PopupMark m_now;
};

}  // namespace Replay
