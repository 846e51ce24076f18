#include "replay/ReplayRecorder.h"

#include "engine/core/Runtime.h"

namespace Replay {

ReplayRecorder::ReplayRecorder(std::unique_ptr<ReplayWriter> writer, IStateProbe& probe)
    : m_writer(std::move(writer)), m_checks(probe) {}

void ReplayRecorder::OnFrameEnd(const Engine::SeamFrame& frame) {
    m_checks.Take(Engine::Time::clock().unscaledTime(), m_check, m_popups);
    m_writer->Add(frame, m_check, m_popups);
    if (m_check) m_writer->Flush();
}

}  // namespace Replay
