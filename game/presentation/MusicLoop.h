#pragma once
// MusicLoop: a piece of music played in a loop for as long as the component
// is enabled. Put on an object that outlives the scenes (the persistent
// scene), it plays on through round restarts and loading screens instead of
// starting over with each round. Playback goes through the runtime's
// AudioSystem, which stays silent in headless runs. Main thread only.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace GameTemplate::Scripts::Utility {

class MusicLoop final : public Engine::Component {
public:
    MusicLoop(std::shared_ptr<const Engine::Audio::AudioClip> clip, float volume);

    [[nodiscard]] bool playing() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Engine::Audio::AudioClip> _clip;
    float _volume;
    Engine::Audio::Voice _voice;
};

}  // namespace GameTemplate::Scripts::Utility
