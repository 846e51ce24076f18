#pragma once
// detail::TweenCore: the clock and state of one tween or sequence. Owned by
// the TweenManager while it runs on its own, by its sequence once nested;
// handles only observe it through weak pointers.
//
// Local time runs from 0 (creation) through the delay, then through the
// loops. Start values are read once, when the delay has passed; every loop
// replays from them. Each step may run user code (setters, callbacks) that
// kills or completes this or any other tween, so every step re-checks that
// the tween is still alive before going on.

#include <functional>

#include "engine/core/Object.h"

namespace Engine::detail {

class TweenCore {
public:
    // Frame steps land a few ulps short of a duration (three frames of 0.1f
    // are 0.3000000045 s, a 0.3f tween lasts 0.3000000119 s): a position
    // within this much of an end counts as that end.
    static constexpr double kTimeTolerance = 1e-5;

    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Configuration, written by the handles.
    double delay = 0.0;
    int loops = 1;  // negative: until killed or completed
    bool unscaledTime = false;
    bool paused = false;
    std::function<void()> onComplete;

    // Ties the tween's life to `target`: once the target is deleted the tween
    // dies at its next step without touching anything.
    void BindTarget(const Object& target);
    [[nodiscard]] bool IsBoundTo(const Object& target) const { return m_hasTarget && m_target.get() == &target; }

    [[nodiscard]] bool IsAlive() const { return m_state == State::Alive; }
    // Started or moved at all; such a tween can no longer join a sequence.
    [[nodiscard]] bool HasAdvanced() const { return m_started || m_elapsed > 0.0; }
    [[nodiscard]] bool IsNested() const { return m_nested; }
    void MarkNested() { m_nested = true; }

    // One loop, without the delay.
    [[nodiscard]] virtual double Duration() const = 0;
    // Delay plus every loop; inside a sequence an infinite tween plays once.
    [[nodiscard]] double Length() const;

    void Advance(double seconds) { Goto(m_elapsed + seconds); }
    // Moves local time forward to `time`, applying values and running the
    // callbacks passed on the way. Earlier times than the delay do nothing.
    void Goto(double time);
    // Jumps to the end (an infinite tween: to the end of its current loop),
    // applying the end values and running the callbacks passed.
    void Complete();
    // Stops where it is; no callback runs.
    void Kill() { m_state = State::Killed; }
    // Back to the start of the first loop for another pass of the sequence
    // that holds it; the start values already read are kept.
    void Restart();

protected:
    TweenCore() = default;

    // Reads the start values.
    virtual void OnStart() {}
    // Applies the state `loopTime` seconds into a loop (0..Duration()).
    virtual void Render(double loopTime) = 0;
    // Between two loops, after the end of the earlier one was rendered.
    virtual void OnLoopEnd() {}

private:
    enum class State { Alive, Completed, Killed };

    [[nodiscard]] int TotalLoops() const;
    void Finish();

    WeakRef<const Object> m_target;
    bool m_hasTarget = false;
    bool m_nested = false;
    bool m_started = false;
    State m_state = State::Alive;
    double m_elapsed = 0.0;
    int m_completedLoops = 0;
};

}  // namespace Engine::detail
