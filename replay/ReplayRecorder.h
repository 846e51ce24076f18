#pragma once
// ReplayRecorder: the frame seam's observer that writes the run to a
// replay as it goes: every frame's intake, the state check once a second
// (and a flush with it), and the popup marks.
//
// Set it as the seam's observer before the first frame and remove it
// before it dies; the probe is borrowed. Main thread.

#include <memory>

#include "engine/core/FrameSeam.h"
#include "replay/FrameChecks.h"
#include "replay/ReplayWriter.h"

namespace Replay {

class ReplayRecorder final : public Engine::ISeamObserver {
public:
    ReplayRecorder(std::unique_ptr<ReplayWriter> writer, IStateProbe& probe);

    void OnFrameEnd(const Engine::SeamFrame& frame) override;

    [[nodiscard]] ReplayWriter& writer() { return *m_writer; }

private:
    std::unique_ptr<ReplayWriter> m_writer;
    FrameChecks m_checks;
    std::optional<StateCheck> m_check;
    std::optional<PopupMark> m_popups;
};

}  // namespace Replay
