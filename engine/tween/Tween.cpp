/*
 * Forwards the calls shared by both kinds of handle to the core behind a weak pointer. Setters and
 * playback controls go through Controlled(), whose null result turns the call into a no-op. The
 * two queries lock the core themselves, because Controlled() would hide a nested tween from them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/detail/PropertyTween.h"

namespace Engine {
namespace detail {

// The result is an owning pointer, so the core outlives the caller's use of it even if a callback
// drops the other references.
template <class Self>
std::shared_ptr<TweenCore> TweenControls<Self>::Controlled() const {
    std::shared_ptr<TweenCore> core = m_core.lock();
    if (!core || !core->IsAlive() || core->IsNested()) return nullptr;
    return core;
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    // A negative delay counts as 0.
    if (const auto core = Controlled()) core->delay = std::max(0.0f, seconds);
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetUnscaledTime(bool unscaled) {
    if (const auto core = Controlled()) core->unscaledTime = unscaled;
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops) {
    if (const auto core = Controlled()) core->loops = loops;
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(const Object& target) {
    if (const auto core = Controlled()) core->BindTarget(target);
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(const Transform& target) {
    // Binds the game object, so a tween tied through its transform and one tied directly share the
    // same target.
    return SetTarget(target.gameObject());
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    if (const auto core = Controlled()) core->onComplete = std::move(callback);
    return self();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    const auto core = Controlled();
    if (!core) return;
    // The jump to the end has to come before Kill ends the tween; the local pointer keeps the core
    // valid across both calls.
    if (complete) core->Complete();
    core->Kill();
}

template <class Self>
void TweenControls<Self>::Complete() {
    if (const auto core = Controlled()) core->Complete();
}

template <class Self>
void TweenControls<Self>::Pause() {
    if (const auto core = Controlled()) core->paused = true;
}

template <class Self>
void TweenControls<Self>::Play() {
    if (const auto core = Controlled()) core->paused = false;
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    const auto core = m_core.lock();
    return core && core->IsAlive();
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    const auto core = m_core.lock();
    // Only life and the pause flag count, so a tween still waiting out its delay reports that it
    // is playing.
    return core && core->IsAlive() && !core->paused;
}

// The member bodies are defined in this source file, so other files can link only to the
// instantiations listed here; a new handle type needs its own line.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

}  // namespace detail

// Since this also asks Controlled(), the ease can no longer be changed through a handle once the
// tween is nested.
Tween& Tween::SetEase(Ease ease) {
    // Tween handles are only ever made for property tweens.
    if (const auto core = Controlled()) static_cast<detail::PropertyTween&>(*core).ease = ease;
    return *this;
}

}  // namespace Engine
