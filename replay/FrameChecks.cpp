#include "replay/FrameChecks.h"

#include <algorithm>
#include <cmath>

namespace Replay {

void FrameChecks::Take(double unscaledSeconds, std::optional<StateCheck>& check, std::optional<PopupMark>& popups) {
    const auto second = static_cast<std::uint64_t>(std::floor(std::max(unscaledSeconds, 0.0)));
    check.reset();
    if (!m_lastSecond || second > *m_lastSecond) {
        m_lastSecond = second;
        check = m_probe.Check(second);
    }
    popups.reset();
    m_probe.Popups(m_now);
    if (m_now != m_popups) {
        m_popups = m_now;
        popups = m_now;
    }
}

}  // namespace Replay
