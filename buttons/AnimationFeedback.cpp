/*
 * Registers the clips of a button's reactions with the object's Animator once, at initialisation,
 * and later plays the clip of whichever event arrives. DoFeedback looks its playback up by clip
 * name among those registered, asks it for the current position and resumes from there.
 */
#include "buttons/AnimationFeedback.h"

#include <utility>

#include "buttons/detail/MissingPart.h"

namespace QModules::Buttons {

AnimationFeedback::AnimationFeedback(FeedbackReactions<AnimationData> reactions, bool isEnabled)
    : AFeedback(std::move(reactions), isEnabled) {}

void AnimationFeedback::OnInitialized() {
    const AnimationData* const reactions[] = {&pressData(),     &releaseData(), &tapData(),     &doubleTapData(),
                                              &longPressData(), &enableData(),  &disableData(), &expiredData()};
    m_animation = GetComponent<Engine::Render::Animator>();
    bool hasClips = false;
    for (const AnimationData* reaction : reactions) {
        if (!reaction->clip) continue;
        hasClips = true;
        if (m_animation) TryAddAnimation(reaction->clip);
    }
    // A feedback with no clips at all needs no animator, so it gives no warning.
    if (hasClips && !m_animation) detail::ReportMissingPart(*this, "AnimationFeedback", "Animator");
}

void AnimationFeedback::TryAddAnimation(const std::shared_ptr<const Engine::Render::AnimationClip>& clip) {
    // Reactions with the same clip name share one playback, and so one position; of two different
    // clips with one name, the first is kept.
    if (Find(clip->name) != nullptr) return;
    m_clips.emplace_back(clip).Register(*m_animation);
}

const detail::ClipPlayback* AnimationFeedback::Find(std::string_view clipName) const {
    for (const detail::ClipPlayback& playback : m_clips) {
        if (playback.name() == clipName) return &playback;
    }
    return nullptr;
}

void AnimationFeedback::DoFeedback(const AnimationData& animationData) {
    if (!animationData.clip || !m_animation) return;
    const detail::ClipPlayback* playback = Find(animationData.clip->name);
    if (playback == nullptr) return;
    // Time() already lies within the clip.
    float time = playback->Time(*m_animation);
    // At speed -1, a clip of length 0.5 standing at 0 starts from 0.5, as there is nothing before
    // 0 to play; one standing at 0.2 rewinds from 0.2.
    if (animationData.speed < 0.0f && time == 0.0f) time = playback->length();
    playback->Play(*m_animation, time, animationData.speed);
}

}  // namespace QModules::Buttons
