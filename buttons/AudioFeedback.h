#pragma once
// AudioFeedback: plays a clip on the button object's AudioSource for each
// button event that has one; the clip becomes the source's clip and cuts
// whatever the source was playing.
//
// The source must be on the button's object when the button initialises the
// feedback (otherwise a warning, and the feedback does nothing).

#include <memory>

#include "buttons/AFeedback.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace QModules::Buttons {

using AudioClipPtr = std::shared_ptr<const Engine::Audio::AudioClip>;

class AudioFeedback final : public AFeedback<AudioClipPtr> {
public:
    explicit AudioFeedback(FeedbackReactions<AudioClipPtr> reactions, bool isEnabled = true);

    void OnInitialized() override;
    void DoFeedback(const AudioClipPtr& audioClip) override;

private:
    Engine::WeakRef<Engine::Audio::AudioSource> m_audioSource;
};

}  // namespace QModules::Buttons
