#pragma once
// ClipPlayback: plays one animation clip on an Animator from any point of
// the clip, forwards or backwards, and tells where the clip stands.
//
// The Animator only plays its states forwards from their start. The clip is
// therefore registered behind a state of the same name and length whose
// sampler maps the animator's forward progress onto the clip's own time,
// counted from the chosen start in the chosen direction (clamped to the
// clip for a clip that holds its end, wrapped for a looping one).
//
// The registered state shares the mapping with this object, so it stays
// valid when this object goes first. A clip whose state is not the
// animator's current one stands at rest, at time 0.

#include <memory>
#include <string>

#include "engine/render/Animator.h"

namespace QModules::Buttons::detail {

class ClipPlayback {
public:
    // `clip` must not be null.
    explicit ClipPlayback(std::shared_ptr<const Engine::Render::AnimationClip> clip);

    // Adds (or replaces) the animator's state named after the clip.
    void Register(Engine::Render::Animator& animator) const;

    [[nodiscard]] const std::string& name() const { return m_clip->name; }
    [[nodiscard]] float length() const;
    // Seconds into the clip, 0 .. length().
    [[nodiscard]] float Time(const Engine::Render::Animator& animator) const;
    // Starts the clip at `time` seconds, playing at `speed` (negative plays
    // backwards). Sets the animator's speed.
    void Play(Engine::Render::Animator& animator, float time, float speed) const;

private:
    struct Mapping {
        float start = 0.0f;      // normalised clip time the playback began at
        float direction = 1.0f;  // 1 forwards, -1 backwards
    };

    // The clip's normalised time for the animator's normalised progress.
    [[nodiscard]] static float ClipTime(const Engine::Render::AnimationClip& clip, const Mapping& mapping,
                                        float progress);

    std::shared_ptr<const Engine::Render::AnimationClip> m_clip;
    std::shared_ptr<Mapping> m_mapping;
};

}  // namespace QModules::Buttons::detail
