/*
 * Finds the object's AudioSource once, at initialisation, then gives it the clip of each event and
 * starts it.
 */
#include "buttons/AudioFeedback.h"

#include <utility>

#include "buttons/detail/MissingPart.h"

namespace QModules::Buttons {

AudioFeedback::AudioFeedback(FeedbackReactions<AudioClipPtr> reactions, bool isEnabled)
    : AFeedback(std::move(reactions), isEnabled) {}

void AudioFeedback::OnInitialized() {
    m_audioSource = GetComponent<Engine::Audio::AudioSource>();
    if (!m_audioSource) detail::ReportMissingPart(*this, "AudioFeedback", "AudioSource");
}

void AudioFeedback::DoFeedback(const AudioClipPtr& audioClip) {
    // An event without a clip leaves the source untouched, so a sound already playing goes on.
    if (!audioClip || !m_audioSource) return;
    m_audioSource->clip(audioClip);
    m_audioSource->Play();
}

}  // namespace QModules::Buttons
