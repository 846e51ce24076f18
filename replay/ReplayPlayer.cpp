#include "replay/ReplayPlayer.h"

#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Runtime.h"

namespace Replay {
namespace {

std::string Describe(const std::optional<PopupMark>& mark) {
    if (!mark) return "unchanged";
    if (mark->shown.empty()) return "none shown";
    return fmt::format("[{}]", fmt::join(mark->shown, ", "));
}

}  // namespace

ReplayPlayer::ReplayPlayer(const ReplayFile& file, IStateProbe& probe)
    : m_cursor(file), m_frameCount(file.frameCount()), m_checks(probe) {}

void ReplayPlayer::Next(Engine::SeamFrame& frame) {
    m_cursor.Next(m_recorded);
    frame = m_recorded.intake;
}

void ReplayPlayer::OnFrameEnd(const Engine::SeamFrame& frame) {
    if (m_divergence) return;
    const Engine::Clock& clock = Engine::Time::clock();
    m_checks.Take(clock.unscaledTime(), m_check, m_popups);
    if (const std::optional<std::string> what = Mismatch(frame)) {
        m_divergence = fmt::format("replay diverged at frame {} (second {}): {}", clock.frameCount(),
                                   static_cast<std::uint64_t>(std::floor(clock.unscaledTime())), *what);
    }
}

std::optional<std::string> ReplayPlayer::Mismatch(const Engine::SeamFrame& frame) {
    for (const Engine::SeamEvent& event : frame.events) {
        if (event.kind == Engine::SeamEventKind::Outcome)
            return fmt::format("awaited outcome {} was recorded but not waited for", event.code);
    }
    if (m_check.has_value() != m_recorded.check.has_value()) {
        return m_check ? "a state check fell due that the recording does not have"
                       : "the recording checks the state here, the replay does not";
    }
    if (m_check) {
        if (std::optional<std::string> difference = FirstDifference(*m_recorded.check, *m_check)) return difference;
    }
    if (m_popups != m_recorded.popups) {
        return fmt::format("popups {}, recorded {}", Describe(m_popups), Describe(m_recorded.popups));
    }
    return std::nullopt;
}

}  // namespace Replay
