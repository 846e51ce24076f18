#include "engine/core/FrameSeam.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"

namespace Engine {

void FrameSeam::AddChannel(ISeamChannel& channel, std::vector<SeamEventKind> kinds) {
    m_channels.push_back({&channel, std::move(kinds)});
}

void FrameSeam::RemoveChannel(const ISeamChannel& channel) {
    std::erase_if(m_channels, [&channel](const Channel& entry) { return entry.channel == &channel; });
}

void FrameSeam::ReportOutcome(std::uint8_t id, std::int64_t refusals) {
    m_frame.events.push_back({SeamEventKind::Outcome, id, refusals});
}

bool FrameSeam::TakeOutcome(std::uint8_t id, std::int64_t refusals) {
    const auto found = std::ranges::find_if(m_frame.events, [id, refusals](const SeamEvent& event) {
        return event.kind == SeamEventKind::Outcome && event.code == id && event.number <= refusals;
    });
    if (found == m_frame.events.end()) return false;
    m_frame.events.erase(found);
    return true;
}

void FrameSeam::BeginFrame(Clock& clock) {
    m_frame.events.clear();
    if (m_feed != nullptr) {
        if (m_feed->finished()) throw std::logic_error("the replay has no more frames");
        m_feed->Next(m_frame);
    } else {
        m_frame.length = clock.NextFrameLength();
    }
    clock.BeginFrame(m_frame.length);
}

void FrameSeam::TakeEvents() {
    // Events are applied from copies: what an event sets off may report or
    // claim outcomes, which changes the frame's list.
    if (m_feed != nullptr) {
        m_applying = m_frame.events;
        for (const SeamEvent& event : m_applying) {
            if (event.kind != SeamEventKind::Outcome) OwnerOf(event.kind).Apply(event);
        }
        return;
    }
    // Index walks: applying may add or remove channels (a system created
    // on first use).
    for (std::size_t c = 0; c < m_channels.size(); ++c) {
        ISeamChannel& channel = *m_channels[c].channel;
        m_applying.clear();
        channel.Collect(m_applying);
        m_frame.events.insert(m_frame.events.end(), m_applying.begin(), m_applying.end());
        for (const SeamEvent& event : m_applying) channel.Apply(event);
    }
}

void FrameSeam::EndFrame() {
    if (m_observer != nullptr) m_observer->OnFrameEnd(m_frame);
}

ISeamChannel& FrameSeam::OwnerOf(SeamEventKind kind) const {
    for (const Channel& entry : m_channels) {
        if (std::ranges::find(entry.kinds, kind) != entry.kinds.end()) return *entry.channel;
    }
    throw std::logic_error("no channel applies played-back events of kind " +
                           std::to_string(static_cast<int>(kind)));
}

}  // namespace Engine
