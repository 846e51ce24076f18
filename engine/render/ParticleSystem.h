#pragma once
// ParticleSystem: a small emitter of sprite particles for explosions, sparks
// and puffs.
//
// Timing: a cycle lasts `duration` seconds of game time (so a time scale of
// 0 pauses it). Particles are emitted at `rateOverTime` per second and in
// bursts during the cycle; a looping system starts the next cycle at once,
// another stops emitting after one cycle. isPlaying stays true until
// emission has ended (end of the cycle or Stop) and the last particle has
// died. With playOnAwake the system restarts every time it is enabled, which
// is how pooled effects replay.
//
// Particles start at the emitter (within the shape), move at startSpeed
// along the shape's directions (the cone opens around the object's up
// axis; the circle emits outwards in the xy plane), fall with
// gravityModifier x 9.81 units/s^2 down the world's y, and are drawn as
// upright sprites of startSize units, tinted by startColor times the colour
// over their lifetime. In world simulation space they stay where they were
// emitted when the object moves; in local space they move with it.
// The random numbers are the system's own, so effects never change the
// game's random sequence.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine::Render {

// A value picked uniformly between min and max for each particle.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads naturally
    constexpr ParticleRange(float min_, float max_) : min(min_), max(max_) {}
};

enum class ParticleShape : std::uint8_t { Cone = 0, Circle = 1 };
enum class ParticleSpace : std::uint8_t { Local = 0, World = 1 };

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
};

struct ParticleSettings {
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    ParticleRange startLifetime{1.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{0.2f};
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    ParticleSpace simulationSpace = ParticleSpace::World;
    int maxParticles = 500;

    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25.0f;  // degrees each side of the up axis
    float radius = 0.1f;      // emission happens within this radius

    // Multiplies startColor from the first to the second value over each
    // particle's life; the default fades alpha out.
    Color colorAtBirth = Color::white();
    Color colorAtDeath{1.0f, 1.0f, 1.0f, 0.0f};
    // Size multiplier at the end of a particle's life (1: constant).
    float sizeAtDeath = 1.0f;
};

class ParticleSystem final : public Renderer {
public:
    ParticleSystem();
    explicit ParticleSystem(ParticleSettings settings);

    // Changes apply to particles emitted afterwards.
    [[nodiscard]] ParticleSettings& settings() { return m_settings; }
    [[nodiscard]] const ParticleSettings& settings() const { return m_settings; }
    [[nodiscard]] float duration() const { return m_settings.duration; }
    // A round dot by default (SpriteFactory::Circle); nullptr draws squares.
    [[nodiscard]] const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void sprite(std::shared_ptr<const Sprite> value) { m_sprite = std::move(value); }

    // Starts a new cycle from time 0 (live particles stay).
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle.
    void Clear();

    [[nodiscard]] bool isPlaying() const { return m_emitting || !m_particles.empty(); }
    [[nodiscard]] bool isEmitting() const { return m_emitting; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle.
    [[nodiscard]] float time() const { return m_time; }

    // Advances by `deltaTime` seconds; Update calls it with the frame's
    // game time. Public so tests and tools can step a system directly.
    void Simulate(float deltaTime);

protected:
    void Update() override { Simulate(Time::deltaTime()); }
    void OnRendererEnabled() override;
    void Emit(DrawList& list, const CameraView& view) override;

private:
    struct Particle {
        Vector3 position;  // world or local, per the simulation space
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
    };

    void EmitParticles(int count);
    [[nodiscard]] float Pick(ParticleRange range);

    ParticleSettings m_settings;
    std::shared_ptr<const Sprite> m_sprite;
    std::vector<Particle> m_particles;
    std::minstd_rand m_random;
    float m_time = 0.0f;
    float m_pendingEmission = 0.0f;  // fractional particles owed by the rate
    std::size_t m_nextBurst = 0;
    bool m_emitting = false;
};

}  // namespace Engine::Render
