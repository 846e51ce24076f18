#include "engine/tasks/AwaitedOutcome.h"

#include "engine/core/Runtime.h"

namespace Engine {

bool AwaitedOutcome::IsCompleted() {
    if (m_granted) return true;
    Runtime& runtime = Runtime::Current();
    const std::int64_t frame = runtime.clock().frameCount();
    if (frame != m_askedFrame) {
        m_askedFrame = frame;
        m_refusals = 0;
    }
    FrameSeam& seam = runtime.seam();
    if (seam.playingBack()) {
        m_granted = seam.TakeOutcome(m_id, m_refusals);
    } else if (m_taskCompleted()) {
        seam.ReportOutcome(m_id, m_refusals);
        m_granted = true;
    }
    if (!m_granted) ++m_refusals;
    return m_granted;
}

}  // namespace Engine
