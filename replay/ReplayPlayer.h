#pragma once
// ReplayPlayer: plays a replay into the frame seam (its feed) and checks
// each frame as it ends (its observer): the state check and the popup mark
// must be the recorded ones, and every awaited outcome recorded for the
// frame must have been asked for. At the first mismatch the player stops
// feeding (finished()) and holds the divergence: "replay diverged at frame
// N (second S): <which value differed>".
//
// Set it as the seam's feed and observer before the first frame, remove it
// before it dies; the probe is borrowed. Main thread.

#include <optional>
#include <string>

#include "engine/core/FrameSeam.h"
#include "replay/FrameChecks.h"
#include "replay/ReplayFile.h"

namespace Replay {

class ReplayPlayer final : public Engine::ISeamFeed, public Engine::ISeamObserver {
public:
    ReplayPlayer(const ReplayFile& file, IStateProbe& probe);

    [[nodiscard]] bool finished() const override { return m_cursor.finished() || m_divergence.has_value(); }
    void Next(Engine::SeamFrame& frame) override;
    void OnFrameEnd(const Engine::SeamFrame& frame) override;

    [[nodiscard]] const std::optional<std::string>& divergence() const { return m_divergence; }
    // Frames fed so far, of frameCount().
    [[nodiscard]] std::uint64_t framesPlayed() const { return m_cursor.nextFrame() - 1; }
    [[nodiscard]] std::uint64_t frameCount() const { return m_frameCount; }

private:
    [[nodiscard]] std::optional<std::string> Mismatch(const Engine::SeamFrame& frame);

    ReplayFile::Cursor m_cursor;
    std::uint64_t m_frameCount;
    FrameChecks m_checks;
    RecordedFrame m_recorded;
    std::optional<StateCheck> m_check;
    std::optional<PopupMark> m_popups;
    std::optional<std::string> m_divergence;
};

}  // namespace Replay
