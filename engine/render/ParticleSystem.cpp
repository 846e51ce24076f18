#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/LocalToWorld.h"
#include "engine/render/SpriteFactory.h"

namespace Engine::Render {
namespace {
constexpr float kGravity = 9.81f;
}

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

// The generator is seeded from the instance id, so systems with different ids get different seeds.
ParticleSystem::ParticleSystem(ParticleSettings settings)
    : m_settings(std::move(settings)),
      m_sprite(SpriteFactory::Circle(1.0f, 32)),
      m_random(static_cast<std::minstd_rand::result_type>(GetInstanceID()) + 1u) {}

void ParticleSystem::OnRendererEnabled() {
    if (!m_settings.playOnAwake) return;
    // Play keeps live particles, so those left from before the system was disabled are removed
    // first.
    Clear();
    Play();
}

void ParticleSystem::Play() {
    // Simulate walks the bursts with a single index and stops at the first one not yet due, so
    // they must be in time order.
    std::sort(m_settings.bursts.begin(), m_settings.bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    m_time = 0.0f;
    m_pendingEmission = 0.0f;
    m_nextBurst = 0;
    m_emitting = true;
}

void ParticleSystem::Stop() { m_emitting = false; }

void ParticleSystem::Clear() { m_particles.clear(); }

float ParticleSystem::Pick(ParticleRange range) {
    std::uniform_real_distribution<float> pick(0.0f, 1.0f);
    return Mathf::LerpUnclamped(range.min, range.max, pick(m_random));
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    const bool world = m_settings.simulationSpace == ParticleSpace::World;
    const Vector3 worldGravity{0.0f, -kGravity * m_settings.gravityModifier, 0.0f};
    // Local velocities are turned with the object later, so gravity is turned back here to keep
    // pointing down the world's y. For an object turned 90 degrees about z, it points along local
    // -x.
    const Vector3 gravity = world ? worldGravity : transform().rotation().Inverse() * worldGravity;
    for (Particle& p : m_particles) {
        p.age += deltaTime;
        // Velocity is updated before position, so the new speed already counts for this step.
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    // Dead particles go before emission, which frees their places under maxParticles.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    float remaining = deltaTime;
    while (m_emitting && remaining > 0.0f) {
        // A step ends at the cycle's end at the latest. With duration 1, time 0.9 and 0.3 to go,
        // 0.1 finishes this cycle and a looping system spends 0.2 in the next.
        const float step = std::min(remaining, std::max(m_settings.duration - m_time, 0.0f));
        const auto& bursts = m_settings.bursts;
        while (m_nextBurst < bursts.size() && bursts[m_nextBurst].time <= m_time + step) {
            EmitParticles(bursts[m_nextBurst].count);
            ++m_nextBurst;
        }
        // The fraction is carried over: a rate of 10 with steps of 0.016 adds 0.16 each time, so
        // the seventh step reaches 1.12, emits one and keeps 0.12.
        m_pendingEmission += m_settings.rateOverTime * step;
        const float whole = std::floor(m_pendingEmission);
        EmitParticles(static_cast<int>(whole));
        m_pendingEmission -= whole;
        m_time += step;
        remaining -= step;
        if (m_time < m_settings.duration) continue;
        // A duration of 0 must not loop, because its steps would be 0 and the while loop would not
        // end.
        if (m_settings.looping && m_settings.duration > 0.0f) {
            m_time = 0.0f;
            m_nextBurst = 0;
        } else {
            m_time = std::max(m_settings.duration, 0.0f);
            m_emitting = false;
        }
    }
}

void ParticleSystem::EmitParticles(int count) {
    count = std::min(count, m_settings.maxParticles - static_cast<int>(m_particles.size()));
    if (count <= 0) return;
    const bool world = m_settings.simulationSpace == ParticleSpace::World;
    const Quaternion rotation = transform().rotation();
    const Vector3 origin = transform().position();
    // A burst grows the store once instead of doubling it several times.
    const std::size_t needed = m_particles.size() + static_cast<std::size_t>(count);
    if (needed > m_particles.capacity()) m_particles.reserve(std::max(needed, 2 * m_particles.capacity()));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        Vector3 direction;
        Vector3 offset;
        if (m_settings.shape == ParticleShape::Cone) {
            const float angle = (unit(m_random) * 2.0f - 1.0f) * m_settings.coneAngle * Mathf::Deg2Rad;
            direction = {-std::sin(angle), std::cos(angle), 0.0f};
            offset = {(unit(m_random) * 2.0f - 1.0f) * m_settings.radius, 0.0f, 0.0f};
        } else {
            const float angle = unit(m_random) * 2.0f * Mathf::PI;
            direction = {std::cos(angle), std::sin(angle), 0.0f};
            offset = direction * (m_settings.radius * std::sqrt(unit(m_random)));
        }
        Particle p{};
        p.velocity = direction * Pick(m_settings.startSpeed);
        p.position = offset;
        if (world) {
            p.velocity = rotation * p.velocity;
            p.position = origin + rotation * offset;
        }
        p.lifetime = std::max(Pick(m_settings.startLifetime), 1e-4f);
        p.size = Pick(m_settings.startSize);
        m_particles.push_back(p);
    }
}

void ParticleSystem::Emit(DrawList& list, const CameraView& view) {
    if (m_particles.empty()) return;
    const bool world = m_settings.simulationSpace == ParticleSpace::World;
    const TextureId texture = m_sprite ? m_sprite->texture : kWhiteTexture;
    const Rect uv = m_sprite ? m_sprite->uv : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const float aspect = m_sprite ? m_sprite->size().x / m_sprite->size().y : 1.0f;
    const float pixelsPerUnit = view.pixelsPerUnit();
    const LocalToWorld toWorld(transform());
    for (const Particle& p : m_particles) {
        // Stays below 1, since Simulate removes particles whose age has reached their lifetime.
        const float life = p.age / p.lifetime;
        const Color color = m_settings.startColor * Color::Lerp(m_settings.colorAtBirth, m_settings.colorAtDeath, life);
        const float size = p.size * Mathf::Lerp(1.0f, m_settings.sizeAtDeath, life) * pixelsPerUnit;
        const Vector2 centre = view.WorldToDrawList(world ? p.position : toWorld.Apply(p.position));
        // Size sets the height and the aspect scales the width: a 2:1 sprite 20 pixels high is 40
        // wide.
        const Vector2 half{size * aspect * 0.5f, size * 0.5f};
        list.AddQuad(texture,
                     {Vector2{centre.x - half.x, centre.y - half.y}, Vector2{centre.x + half.x, centre.y - half.y},
                      Vector2{centre.x + half.x, centre.y + half.y}, Vector2{centre.x - half.x, centre.y + half.y}},
                     uv, Color32::From(color));
    }
}

}  // namespace Engine::Render
