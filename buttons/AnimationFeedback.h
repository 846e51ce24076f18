#pragma once
// AnimationFeedback: plays an animation clip on the button object's Animator
// for each button event.
//
// Each clip keeps its position across feedbacks: the same clip at speed 1 on
// press and -1 on release plays forwards while pressed and rewinds from
// wherever it stands on release; a backward play of a clip at rest (time 0)
// starts from its end. A clip stands at rest once another state has played
// on the animator. Playing a clip sets the animator's speed.
//
// The clips are registered with the animator under their own names when the
// button initialises the feedback; the animator must be on the button's
// object by then (otherwise a warning, and the feedback does nothing). Two
// feedbacks of one object should not register clips of the same name: the
// later registration wins.

#include <memory>
#include <string_view>
#include <vector>

#include "buttons/AFeedback.h"
#include "buttons/detail/ClipPlayback.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"

namespace QModules::Buttons {

// The reaction to one event; without a clip, none.
struct AnimationData {
    std::shared_ptr<const Engine::Render::AnimationClip> clip;
    float speed = 1.0f;
};

class AnimationFeedback final : public AFeedback<AnimationData> {
public:
    explicit AnimationFeedback(FeedbackReactions<AnimationData> reactions, bool isEnabled = true);

    void OnInitialized() override;
    void DoFeedback(const AnimationData& animationData) override;

private:
    void TryAddAnimation(const std::shared_ptr<const Engine::Render::AnimationClip>& clip);
    [[nodiscard]] const detail::ClipPlayback* Find(std::string_view clipName) const;

    Engine::WeakRef<Engine::Render::Animator> m_animation;
    std::vector<detail::ClipPlayback> m_clips;
};

}  // namespace QModules::Buttons
