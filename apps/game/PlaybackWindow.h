#pragma once
// PlaybackWindow: a replay played in a window. Frames follow the recorded
// lengths at the chosen speed; Space pauses and resumes, + and - double
// and halve the speed (1/8 to 8 times), Escape or closing the window ends
// the playback. A frame that falls behind its time is played without being
// drawn (a few times a second one is drawn all the same), so a speed
// beyond the display's rate still holds. A thin bar along the top shows
// how far it has played. The window's own input goes nowhere else: the
// player's input is the recording's.

#include <chrono>
#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"

namespace App {

class ReplayedScreen;

class PlaybackWindow final : public Engine::Render::IDrawProducer {
public:
    // Above everything the game draws.
    static constexpr int kDrawOrder = 1 << 20;

    // `screen` is the playback's backend, which draws into the window.
    PlaybackWindow(Engine::Runtime& runtime, ReplayedScreen& screen);
    ~PlaybackWindow() override;
    PlaybackWindow(const PlaybackWindow&) = delete;
    PlaybackWindow& operator=(const PlaybackWindow&) = delete;

    // Takes the window's events; then true when a frame is due now, after
    // waiting for its time at the current speed. False while paused (after
    // a short sleep) and once the viewer ended the playback (ended()).
    [[nodiscard]] bool FrameDue();
    // After each frame: `played` of `total` frames.
    void Progress(std::uint64_t played, std::uint64_t total);
    [[nodiscard]] bool ended() const { return m_ended; }

    void Draw(Engine::Render::DrawList& list, Engine::Vector2 screenSize) override;

private:
    using SteadyClock = std::chrono::steady_clock;

    void TakeEvents();

    Engine::Runtime& m_runtime;
    ReplayedScreen& m_screen;
    double m_speed = 1.0;
    bool m_paused = false;
    bool m_ended = false;
    float m_progress = 0.0f;
    SteadyClock::time_point m_due = SteadyClock::now();
    SteadyClock::time_point m_drawn = m_due;
};

}  // namespace App
