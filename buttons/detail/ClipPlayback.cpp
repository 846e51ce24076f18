/*
 * Registers a state whose sampler converts the animator's forward progress into clip time through
 * a shared mapping. Play rewrites that mapping, so a new start or direction reaches the registered
 * state without another Register.
 */
#include "buttons/detail/ClipPlayback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Math.h"

namespace QModules::Buttons::detail {

using Engine::Render::AnimationClip;
using Engine::Render::Animator;

ClipPlayback::ClipPlayback(std::shared_ptr<const AnimationClip> clip)
    : m_clip(std::move(clip)), m_mapping(std::make_shared<Mapping>()) {}

float ClipPlayback::length() const { return std::max(0.0f, m_clip->length); }

float ClipPlayback::ClipTime(const AnimationClip& clip, const Mapping& mapping, float progress) {
    // Written as a negation so that a NaN length also gives 0.
    if (!(clip.length > 0.0f)) return 0.0f;
    const float time = mapping.start + mapping.direction * progress;
    // With start 0.25, direction -1 and progress 0.5 the time is -0.25: a looping clip wraps to
    // 0.75, a holding one stops at 0.
    return clip.loop ? time - std::floor(time) : Engine::Mathf::Clamp01(time);
}

void ClipPlayback::Register(Animator& animator) const {
    AnimationClip state{m_clip->name, m_clip->length, m_clip->loop, {}};
    state.sample = [clip = m_clip, mapping = m_mapping](Engine::GameObject& object, float progress) {
        if (clip->sample) clip->sample(object, ClipTime(*clip, *mapping, progress));
    };
    animator.AddState(std::move(state));
}

float ClipPlayback::Time(const Animator& animator) const {
    if (animator.currentState() != m_clip->name) return 0.0f;
    // The animator lets a clip that holds its end run past 1 without showing it.
    const float progress = m_clip->loop ? animator.normalizedTime() : Engine::Mathf::Clamp01(animator.normalizedTime());
    return ClipTime(*m_clip, *m_mapping, progress) * length();
}

void ClipPlayback::Play(Animator& animator, float time, float speed) const {
    // The mapping is set before the animator starts, so the first sample already uses it. For a
    // clip of 2 seconds, time 1.5 gives start 0.75.
    m_mapping->start = length() > 0.0f ? time / length() : 0.0f;
    // The sign goes into the mapping and only the magnitude to the animator; speed 0 counts as
    // forwards.
    m_mapping->direction = speed < 0.0f ? -1.0f : 1.0f;
    animator.speed(std::abs(speed));
    animator.Play(m_clip->name);
}

}  // namespace QModules::Buttons::detail
