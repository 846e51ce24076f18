#pragma once
// What the replay tests share: a small header, frames with every kind of
// event, and a probe whose readings a test sets.

#include <cstdint>
#include <functional>
#include <vector>

#include "replay/FrameChecks.h"
#include "replay/ReplayRecords.h"

namespace ReplayTesting {

[[nodiscard]] Replay::RunHeader SmallHeader();
// One frame of each event kind, then frames with none.
[[nodiscard]] std::vector<Engine::SeamFrame> SampleFrames();

// Kills count the checks taken; a test may change any reading from a frame on.
class FakeProbe final : public Replay::IStateProbe {
public:
    [[nodiscard]] Replay::StateCheck Check(std::uint64_t second) override;
    void Popups(Replay::PopupMark& mark) override { mark = popups; }

    std::function<void(Replay::StateCheck&)> change;
    Replay::PopupMark popups;

private:
    std::uint64_t m_checks = 0;
};

}  // namespace ReplayTesting
