#pragma once
// Tween: a handle to a running tween. Sequence (Sequence.h) is the handle to
// a timeline of tweens. Tweens are made by the functions of Tweens.h.
//
// Handles are cheap to copy and may outlive what they refer to: once the
// tween has completed or been killed (or its target is gone), every call on
// the handle does nothing and IsActive() is false. An empty handle behaves
// the same way.
//
// A tween that was added to a sequence is driven by it: its setters, Kill,
// Complete, Pause and Play then do nothing (configure it before adding it);
// its queries still answer. All calls belong on the main thread; they may be
// made from inside tween callbacks and setters.

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace Engine {

inline constexpr int kInfiniteLoops = -1;

class Object;
class Transform;
class Sequence;
class Tween;

namespace detail {
class TweenCore;

// What every handle offers; the setters return the handle for chaining.
template <class Self>
class TweenControls {
public:
    // Seconds to wait before starting; start values are read after it.
    Self& SetDelay(float seconds);
    // Unscaled (real frame) time instead of game time: keeps running while
    // the time scale is 0.
    Self& SetUnscaledTime(bool unscaled = true);
    // Times to play (0 counts as 1); kInfiniteLoops, or any negative value,
    // repeats until killed or completed. Each loop restarts from the start
    // values; the delay comes once, before the first.
    Self& SetLoops(int loops);
    // Ties the tween's life to `target`: it dies silently, touching nothing,
    // once the target is deleted; Tweens::KillTweensOf(target) finds it.
    // Tweens made for a target are tied to it already.
    Self& SetTarget(const Object& target);
    Self& SetTarget(const Transform& target);
    // Runs once, after the end value was applied; an exception from it is
    // logged and the tween still counts as complete.
    Self& OnComplete(std::function<void()> callback);

    // Stops the tween; with `complete` it first jumps to the end (see
    // Complete) and calls its completion callback.
    void Kill(bool complete = false);
    // Jumps to the end values and completes; an infinite tween completes at
    // the end of its current loop.
    void Complete();
    void Pause();
    void Play();

    // Neither completed nor killed.
    [[nodiscard]] bool IsActive() const;
    // Active and not paused.
    [[nodiscard]] bool IsPlaying() const;

protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<TweenCore> core) : m_core(std::move(core)) {}

    // The tween when the handle may control it: alive and not nested.
    [[nodiscard]] std::shared_ptr<TweenCore> Controlled() const;

    std::weak_ptr<TweenCore> m_core;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace detail

class Tween : public detail::TweenControls<Tween> {
public:
    Tween() = default;
    // For the factories of Tweens.h.
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}

    Tween& SetEase(Ease ease);

private:
    friend class Sequence;
};

}  // namespace Engine
