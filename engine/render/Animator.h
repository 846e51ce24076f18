#pragma once
// Animator: plays named animation states on its object, one at a time.
//
// A state is an AnimationClip: `length` seconds, looping or holding its last
// frame, and a sampler that sets the object's look for a normalised time in
// 0..1 (a scale bounce, a colour blink, sprite frames). The animator calls
// the sampler once per frame while a state plays, after advancing its time
// by the frame's game time (or unscaled time, for interface animations that
// run while the game is paused) times `speed`.
//
// Samplers run inside the animator's Update with its object; they may change
// any component of it but must not destroy the animator.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace Engine::Render {

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds; 0 or less: a single pose
    bool loop = false;
    std::function<void(GameObject& object, float normalizedTime)> sample;
};

// A clip that shows `frames` one after another at `framesPerSecond` on the
// object's SpriteRenderer (nothing happens without one).
[[nodiscard]] AnimationClip SpriteFrames(std::string name, std::vector<std::shared_ptr<const Sprite>> frames,
                                         float framesPerSecond, bool loop);

class Animator final : public Component {
public:
    enum class UpdateMode : std::uint8_t { Normal = 0, UnscaledTime = 1 };

    Animator() = default;
    // The first state is the default one (see Rebind).
    explicit Animator(std::vector<AnimationClip> states) : m_states(std::move(states)) {}

    // Adds or replaces the state of that name.
    void AddState(AnimationClip clip);
    [[nodiscard]] bool HasState(std::string_view name) const { return Find(name) >= 0; }

    // Starts the state from its beginning and shows its first pose at once.
    // An unknown name logs a warning and changes nothing.
    void Play(std::string_view state);
    // Back to the default state's first pose (the first state), playing it;
    // without states, stopped.
    void Rebind();
    // Freezes the current pose until the next Play or Rebind.
    void StopPlayback() { m_playing = false; }

    [[nodiscard]] bool isPlaying() const { return m_playing; }
    // Empty when no state was played yet.
    [[nodiscard]] std::string_view currentState() const;
    // Time in the current state divided by its length (grows past 1 while a
    // non-looping state holds its end; wraps for a looping one).
    [[nodiscard]] float normalizedTime() const { return m_normalizedTime; }

    [[nodiscard]] float speed() const { return m_speed; }
    void speed(float value) { m_speed = value; }
    [[nodiscard]] UpdateMode updateMode() const { return m_updateMode; }
    void updateMode(UpdateMode value) { m_updateMode = value; }

protected:
    void Update() override;

private:
    [[nodiscard]] int Find(std::string_view name) const;
    void Sample();

    std::vector<AnimationClip> m_states;
    int m_current = -1;
    float m_normalizedTime = 0.0f;
    float m_speed = 1.0f;
    UpdateMode m_updateMode = UpdateMode::Normal;
    bool m_playing = false;
};

}  // namespace Engine::Render
