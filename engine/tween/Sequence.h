#pragma once
// Sequence: a handle to a timeline of tweens and callbacks, made by
// Tweens::NewSequence(). It has the controls of every handle (Tween.h); its
// own timeline runs without an ease, each nested tween keeps its own.
//
//   Tweens::NewSequence()
//       .Append(Tweens::Scale(t, 1.1f, 0.1f))
//       .Append(Tweens::Scale(t, 1.0f, 0.1f))
//       .OnComplete(done);
//
// The timeline is built before its first frame: adding to a sequence that
// has started throws std::logic_error, as does adding a tween that has
// started or already belongs to a sequence. A handle that no longer refers
// to an active tween is skipped. Adding to a sequence that is no longer
// active kills the tween instead, so it does not play on its own.
//
// A nested tween reads its start values when the sequence reaches it. Its
// own delay, loops and completion callback count within the sequence (an
// infinite one plays once); its time mode is the sequence's. If its target
// is deleted it drops out silently and the sequence goes on.

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence : public detail::TweenControls<Sequence> {
public:
    Sequence() = default;
    // For Tweens::NewSequence.
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the position of the tween, callback or interval added last, so the
    // two run together.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the timeline.
    Sequence& Insert(float seconds, const Tween& tween);
    // Extends the timeline by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    // Runs `callback` when the timeline reaches its current end.
    Sequence& AppendCallback(std::function<void()> callback);

    // The length of one pass of the timeline, without the delay; 0 for an
    // empty handle.
    [[nodiscard]] float Duration() const;

private:
    enum class Placement { End, WithLast, At };
    Sequence& Add(Placement placement, float seconds, const Tween& tween);
};

}  // namespace Engine
