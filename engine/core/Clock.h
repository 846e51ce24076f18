#pragma once
// Clock: every time the code reads comes from here.
//
// Game time follows the time scale; unscaled time and real time do not.
// Each frame has a length, which the frame seam hands to BeginFrame: in a
// virtual clock (headless runs, tests) every frame lasts exactly the frame
// step, so a seeded run is deterministic and runs as fast as the CPU
// allows; a real clock measures the wall clock between frame starts; a
// replay gives the recorded lengths. Real time is the sum of the frames'
// lengths, read at the frame's start: it stands still inside a frame, so
// the simulation never reads the wall clock itself. Time is kept in double
// precision and read as float seconds.
//
// Inside a fixed step, deltaTime() and time() read the fixed step's values.

#include <chrono>
#include <cstdint>
#include <optional>

namespace Engine {

class Clock {
public:
    enum class Mode { Virtual, Real };

    static constexpr double kDefaultFrameStep = 1.0 / 60.0;
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    // A long stall (debugger, slow load) counts as at most this much game time.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    explicit Clock(Mode mode = Mode::Virtual, double frameStep = kDefaultFrameStep);

    [[nodiscard]] Mode mode() const { return m_mode; }
    // The length of a virtual frame; tests may change it between frames.
    [[nodiscard]] double frameStep() const { return m_frameStep; }
    void frameStep(double seconds) { m_frameStep = seconds; }

    [[nodiscard]] float deltaTime() const;
    [[nodiscard]] float unscaledDeltaTime() const { return static_cast<float>(m_unscaledDelta); }
    [[nodiscard]] float fixedDeltaTime() const { return m_fixedDeltaTime; }
    void fixedDeltaTime(float seconds) { m_fixedDeltaTime = seconds; }
    [[nodiscard]] float time() const;
    [[nodiscard]] float unscaledTime() const { return static_cast<float>(m_unscaledTime); }
    [[nodiscard]] double realtimeSinceStartup() const { return m_realTime; }
    [[nodiscard]] float timeSinceLevelLoad() const { return static_cast<float>(m_time - m_levelLoadTime); }
    [[nodiscard]] std::int64_t frameCount() const { return m_frameCount; }

    // Negative values are treated as 0.
    [[nodiscard]] float timeScale() const { return m_timeScale; }
    void timeScale(float value) { m_timeScale = value < 0.0f ? 0.0f : value; }

    // While any hold is placed (a pause, a question that must be answered
    // first), no game time passes whatever the time scale, and the time
    // scale stays what was set, so whatever changes it meanwhile is kept for
    // after the holds. Holds are counted: each AddGameTimeHold needs its
    // RemoveGameTimeHold. They take effect from the next frame.
    [[nodiscard]] bool gameTimeHeld() const { return m_gameTimeHolds > 0; }
    void AddGameTimeHold() { ++m_gameTimeHolds; }
    void RemoveGameTimeHold() {
        if (m_gameTimeHolds > 0) --m_gameTimeHolds;
    }

    // Frames per second the real-time loop aims at (it sleeps off the rest
    // of each frame); 0 or less means as fast as the display allows. The
    // virtual clock ignores it.
    [[nodiscard]] int targetFrameRate() const { return m_targetFrameRate; }
    void targetFrameRate(int value) { m_targetFrameRate = value; }

    // Frame loop entry points (Runtime, through the frame seam).
    // The length of the coming frame: the frame step, or in a real clock
    // the wall-clock time since the previous frame started (0 for the
    // first frame: start-up is not game time).
    [[nodiscard]] double NextFrameLength();
    // Starts a frame that lasted `seconds`; a stall counts as at most
    // kMaximumDeltaTime of unscaled and game time, real time takes it whole.
    void BeginFrame(double seconds);
    // Fixed steps owed by this frame's game time; each BeginFixedStep /
    // EndFixedStep pair consumes one.
    [[nodiscard]] bool FixedStepDue() const;
    void BeginFixedStep();
    void EndFixedStep();
    void MarkLevelLoaded() { m_levelLoadTime = m_time; }
    // Real clock with a target frame rate: sleeps until the frame's place in
    // a steady cadence of frames (see NextFrameDeadline).
    void WaitForTargetFrameRate();

    using SteadyClock = std::chrono::steady_clock;
    // The moment the frame that ends `now` may hand over to the next: one
    // frame length after the previous deadline, so a frame that ran long is
    // made up by the next ones starting at once and the rate holds while the
    // frames fit on average. With no previous deadline, or more than a frame
    // behind it (a stall), the cadence starts afresh from the frame's start.
    [[nodiscard]] static SteadyClock::time_point NextFrameDeadline(std::optional<SteadyClock::time_point> previous,
                                                                   SteadyClock::time_point frameStart,
                                                                   SteadyClock::time_point now,
                                                                   SteadyClock::duration frameLength);

private:

    Mode m_mode;
    double m_frameStep;
    std::optional<SteadyClock::time_point> m_lastFrame;
    std::optional<SteadyClock::time_point> m_frameDeadline;

    double m_unscaledDelta = 0.0;
    double m_delta = 0.0;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    double m_realTime = 0.0;
    double m_fixedTime = 0.0;
    double m_levelLoadTime = 0.0;
    std::int64_t m_frameCount = 0;
    float m_fixedDeltaTime = kDefaultFixedDeltaTime;
    float m_timeScale = 1.0f;
    int m_targetFrameRate = -1;
    bool m_inFixedStep = false;
    int m_gameTimeHolds = 0;
};

}  // namespace Engine
