/*
 * Plays one clip at a time, held as an index into m_states, and turns elapsed time into the
 * normalised time its sampler gets. Play resets the time and samples at once, and Rebind goes
 * through it; Update then advances and samples while playing.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine::Render {

AnimationClip SpriteFrames(std::string name, std::vector<std::shared_ptr<const Sprite>> frames, float framesPerSecond,
                           bool loop) {
    // 12 frames at 24 per second last 0.5 seconds; a rate of 0 or less gives length 0, whose time
    // Update does not advance.
    const float length = framesPerSecond > 0.0f ? static_cast<float>(frames.size()) / framesPerSecond : 0.0f;
    return {std::move(name), length, loop, [frames = std::move(frames)](GameObject& object, float normalizedTime) {
                auto* renderer = object.GetComponent<SpriteRenderer>();
                if (renderer == nullptr || frames.empty()) return;
                const auto last = static_cast<long>(frames.size()) - 1;
                // With 4 frames, time 0.5 picks index 2; time 1.0 would give 4 and is held at 3.
                const long index = std::min(last, static_cast<long>(normalizedTime * static_cast<float>(frames.size())));
                renderer->sprite(frames[static_cast<std::size_t>(std::max(0L, index))]);
            }};
}

void Animator::AddState(AnimationClip clip) {
    const int existing = Find(clip.name);
    if (existing >= 0) {
        // Replacing in place keeps the indices, so m_current stays right and a playing state goes
        // on with the new clip from its present time.
        m_states[static_cast<std::size_t>(existing)] = std::move(clip);
    } else {
        m_states.push_back(std::move(clip));
    }
}

int Animator::Find(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        if (m_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::string_view Animator::currentState() const {
    // The view points into the stored clip's name, so it must not be kept across AddState.
    return m_current >= 0 ? std::string_view(m_states[static_cast<std::size_t>(m_current)].name) : std::string_view();
}

void Animator::Play(std::string_view state) {
    const int index = Find(state);
    if (index < 0) {
        Log::Warning(fmt::format("Animator on {} has no state \"{}\"", gameObject().name(), state), this);
        return;
    }
    m_current = index;
    m_normalizedTime = 0.0f;
    m_playing = true;
    Sample();
}

void Animator::Rebind() {
    if (m_states.empty()) {
        m_current = -1;
        m_playing = false;
        return;
    }
    Play(m_states.front().name);
}

void Animator::Update() {
    if (!m_playing || m_current < 0) return;
    const AnimationClip& clip = m_states[static_cast<std::size_t>(m_current)];
    const float dt = m_updateMode == UpdateMode::Normal ? Time::deltaTime() : Time::unscaledDeltaTime();
    if (clip.length > 0.0f) m_normalizedTime += dt * m_speed / clip.length;
    // Keeps the fraction: 1.25 becomes 0.25, and under a negative speed -0.25 becomes 0.75.
    if (clip.loop) m_normalizedTime -= std::floor(m_normalizedTime);
    Sample();
}

void Animator::Sample() {
    const AnimationClip& clip = m_states[static_cast<std::size_t>(m_current)];
    if (clip.sample) clip.sample(gameObject(), clip.loop ? m_normalizedTime : Mathf::Clamp01(m_normalizedTime));
}

}  // namespace Engine::Render
