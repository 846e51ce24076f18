/*
 * Builds the visual effects as prefabs, each from a function that furnishes an empty root object.
 * The root carries a particle system of its own, and further layers (flash, ring, sparks, lines)
 * go on child objects, so that each object holds one particle system or one line. Particles get
 * their whole course, from birth to death, in their settings, while lines are faded by an animator
 * clip. The layers of a burst share one duration, and each layer's lifetime has to fit inside it.
 * The random shape of the lightning bolts comes from one generator that is shared by all of them.
 */
#include "content/EffectTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"

namespace Content::EffectTemplates {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using Engine::Render::ParticleRange;
using Engine::Render::ParticleSettings;
using Engine::Render::ParticleSystem;
using Engine::Render::SpriteFactory;

// Above the units, so that a burst is never hidden by what it hits.
constexpr int kEffectsSortingOrder = 5;

// One burst of particles at the start of an effect. The defaults give a
// single particle that stays in place, which is how flashes and rings grow
// or shrink.
struct Puff {
    int count = 1;
    ParticleRange speed{0.0f};
    ParticleRange lifetime{0.1f};
    ParticleRange size{1.0f};
    float sizeAtDeath = 1.0f;
    Color birth = Color::white();
    // Transparent white, so a puff that names only a birth colour drifts towards white while it
    // fades.
    Color death{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 0.0f;
    float radius = 0.1f;
};

// A burst of `puff` on `object`, emitted once when the effect appears.
// Lifetimes must not exceed `duration`: the effect is removed then.
void AddPuff(GameObject& object, float duration, const Puff& puff,
             std::shared_ptr<const Engine::Render::Sprite> sprite = SpriteFactory::Circle(1.0f, 32)) {
    ParticleSettings settings;
    settings.duration = duration;
    settings.startLifetime = puff.lifetime;
    settings.startSpeed = puff.speed;
    settings.startSize = puff.size;
    settings.gravityModifier = puff.gravity;
    // The cap equals the burst, so the whole burst fits; with a rate of zero below, nothing else
    // is emitted.
    settings.maxParticles = puff.count;
    settings.rateOverTime = 0.0f;
    settings.bursts = {{0.0f, puff.count}};
    settings.shape = Engine::Render::ParticleShape::Circle;
    settings.radius = puff.radius;
    settings.colorAtBirth = puff.birth;
    settings.colorAtDeath = puff.death;
    settings.sizeAtDeath = puff.sizeAtDeath;
    auto& particles = object.AddComponent<ParticleSystem>(std::move(settings));
    particles.sprite(std::move(sprite));
    particles.sortingOrder(kEffectsSortingOrder);
}

GameObject& Child(GameObject& root, const std::string& name) {
    return root.scene().CreateGameObject(name, &root.transform());
}

// A soft light that fades from `birth` while it scales by `sizeAtDeath`.
void AddFlash(GameObject& root, float duration, float size, float lifetime, float sizeAtDeath, Color birth) {
    // Death repeats the birth colour with zero alpha, so the light fades without changing its hue.
    // In Explosion the size goes from 4.5 to 4.5 x 0.4 = 1.8 within 0.18 s.
    AddPuff(Child(root, "Flash"), duration,
            {.lifetime = lifetime, .size = size, .sizeAtDeath = sizeAtDeath, .birth = birth,
             .death = {birth.r, birth.g, birth.b, 0.0f}},
            SpriteFactory::Glow(1.0f, 32));
}

// A thin ring that grows from `size` to `size` x `sizeAtDeath` and fades.
void AddShockwave(GameObject& root, float duration, float size, float lifetime, float sizeAtDeath, Color birth) {
    // Green and blue drop faster than red, so the ring reddens as it fades: Explosion's {1, 0.85,
    // 0.5} ends at {1, 0.51, 0.2}. Its size grows from 0.8 to 0.8 x 8 = 6.4.
    AddPuff(Child(root, "Shockwave"), duration,
            {.lifetime = lifetime, .size = size, .sizeAtDeath = sizeAtDeath, .birth = birth,
             .death = {birth.r, birth.g * 0.6f, birth.b * 0.4f, 0.0f}},
            SpriteFactory::Ring(1.0f, 0.05f, 64));
}

// The alphas given here are the full strength of the line; the fade multiplies them and never
// raises them.
struct Stroke {
    float startWidth;
    float endWidth;
    Color startColor;
    Color endColor;
    // Seconds until the line has faded out.
    float lifetime;
    // Flickers while it fades, like an electric arc.
    bool flicker = false;
};

// A line in the object's own space, so that it goes wherever the effect is
// placed; an animator fades it (lines do not fade by themselves).
void AddLine(GameObject& object, std::span<const Vector3> points, const Stroke& stroke) {
    auto& line = object.AddComponent<Engine::Render::LineRenderer>();
    line.useWorldSpace(false);
    line.SetPositions(points);
    line.startWidth(stroke.startWidth);
    line.endWidth(stroke.endWidth);
    line.sortingOrder(kEffectsSortingOrder);
    // The stroke is captured by value because the clip is played after AddLine has returned, when
    // the caller's temporary is gone.
    auto fade = [stroke](GameObject& target, float t) {
        auto* faded = target.GetComponent<Engine::Render::LineRenderer>();
        if (faded == nullptr) return;
        // Swings between 0.55 and 1. The sine's absolute value peaks about 15 times (47 / pi)
        // while t runs from 0 to 1, and at t = 0 it is zero, so a flickering line starts at 0.55
        // of its alpha.
        const float flicker = stroke.flicker ? 0.55f + 0.45f * std::abs(std::sin(t * 47.0f)) : 1.0f;
        const float alpha = (1.0f - t) * flicker;
        // Scales the stroke's own alpha, not the renderer's current one, so repeated calls do not
        // compound and the result depends on t alone.
        faded->startColor({stroke.startColor.r, stroke.startColor.g, stroke.startColor.b, stroke.startColor.a * alpha});
        faded->endColor({stroke.endColor.r, stroke.endColor.g, stroke.endColor.b, stroke.endColor.a * alpha});
    };
    // The clip does not loop: a loop would light the line up again after it has faded.
    auto& animator = object.AddComponent<Engine::Render::Animator>(
        std::vector<Engine::Render::AnimationClip>{{"Fade", stroke.lifetime, false, std::move(fade)}});
    animator.Rebind();
}

// The bolts' zigzags come from a generator of their own, so that effects
// never change the game's random sequence.
std::minstd_rand& BoltShapes() {
    // Created on the first call and kept from then on, so successive bolts differ, while the fixed
    // seed gives the same sequence in every run. Any added or removed draw changes the shape of
    // all later bolts.
    static std::minstd_rand random(20240501u);
    return random;
}

// A jagged spark from the centre outwards at `degrees`, `length` long.
void AddBolt(GameObject& root, float degrees, float length) {
    std::uniform_real_distribution<float> jitter(-0.18f, 0.18f);
    constexpr int kPoints = 4;
    std::array<Vector3, kPoints> points{};
    const float radians = degrees * Engine::Mathf::Deg2Rad;
    const Vector3 along{std::cos(radians), std::sin(radians), 0.0f};
    // The direction turned by 90 degrees, so offsets along it push a point sideways without
    // changing how far out it lies along the bolt.
    const Vector3 across{-along.y, along.x, 0.0f};
    for (int i = 0; i < kPoints; ++i) {
        // Dividing by the number of gaps, not of points, makes t reach exactly 1 at the last
        // point: 0, 1/3, 2/3, 1.
        const float t = static_cast<float>(i) / static_cast<float>(kPoints - 1);
        // The first point stays on the bolt's line; the others, the tip included, move sideways by
        // up to 0.18.
        const float offset = i == 0 ? 0.0f : jitter(BoltShapes());
        // The bolt starts 0.25 from the centre and the length counts from there. With a length of
        // 0.7 the points lie about 0.25, 0.48, 0.72 and 0.95 out.
        points[static_cast<std::size_t>(i)] = along * (0.25f + t * length) + across * offset;
    }
    // The lifetime is fixed here and not taken from the effect, so an effect with bolts must last
    // at least 0.22 s.
    AddLine(Child(root, "Bolt"), points,
            {.startWidth = 0.09f, .endWidth = 0.02f, .startColor = {0.92f, 0.97f, 1.0f, 1.0f},
             .endColor = {0.45f, 0.75f, 1.0f, 0.6f}, .lifetime = 0.22f, .flicker = true});
}

}  // namespace

Engine::PrefabRef Explosion() {
    return Engine::MakePrefab("Explosion", [](GameObject& root) {
        constexpr float kDuration = 0.6f;
        // The longest-lived particles, at 0.55 s, set the lower limit for the duration. The
        // fastest of them get about 0.3 + 7 x 0.55 = 4.15 units from the centre.
        AddPuff(root, kDuration,
                {.count = 30, .speed = {2.5f, 7.0f}, .lifetime = {0.3f, 0.55f}, .size = {1.0f, 1.8f},
                 .sizeAtDeath = 0.3f, .birth = {1.0f, 0.92f, 0.55f, 1.0f}, .death = {1.0f, 0.3f, 0.05f, 0.0f},
                 .radius = 0.3f},
                SpriteFactory::Glow(1.0f, 32));
        // A child of its own, because the root's particle system is taken by the fire. These are
        // faster, smaller and shorter-lived, and gravity bends their paths.
        AddPuff(Child(root, "Sparks"), kDuration,
                {.count = 16, .speed = {8.0f, 14.0f}, .lifetime = {0.15f, 0.35f}, .size = {0.1f, 0.18f},
                 .sizeAtDeath = 0.2f, .birth = {1.0f, 1.0f, 0.8f, 1.0f}, .death = {1.0f, 0.7f, 0.2f, 0.0f},
                 .gravity = 0.6f});
        AddShockwave(root, kDuration, 0.8f, 0.35f, 8.0f, {1.0f, 0.85f, 0.5f, 0.9f});
        AddFlash(root, kDuration, 4.5f, 0.18f, 0.4f, {1.0f, 0.97f, 0.85f, 1.0f});
    });
}

Engine::PrefabRef ExplosionSimple() {
    return Engine::MakePrefab("ExplosionSimple", [](GameObject& root) {
        constexpr float kDuration = 0.4f;
        AddPuff(root, kDuration,
                {.count = 12, .speed = {2.0f, 5.5f}, .lifetime = {0.2f, 0.36f}, .size = {0.22f, 0.4f},
                 .sizeAtDeath = 0.2f, .birth = {1.0f, 0.9f, 0.75f, 1.0f}, .death = {0.95f, 0.3f, 0.25f, 0.0f},
                 .radius = 0.2f});
        // The ring grows from 0.4 to 2.4 across and is gone after 0.25 s, before the slowest
        // particles have died at 0.36 s.
        AddShockwave(root, kDuration, 0.4f, 0.25f, 6.0f, {1.0f, 0.6f, 0.5f, 0.8f});
        AddFlash(root, kDuration, 1.8f, 0.12f, 0.5f, {1.0f, 0.95f, 0.9f, 0.9f});
    });
}

Engine::PrefabRef ExplosionFire() {
    return Engine::MakePrefab("ExplosionFire", [](GameObject& root) {
        constexpr float kDuration = 0.25f;
        AddPuff(root, kDuration,
                {.count = 10, .speed = {1.5f, 4.5f}, .lifetime = {0.1f, 0.22f}, .size = {0.25f, 0.45f},
                 .sizeAtDeath = 0.3f, .birth = {1.0f, 0.97f, 0.6f, 1.0f}, .death = {1.0f, 0.45f, 0.05f, 0.0f}});
        // There is no ring here, and the flash is over in about half the effect's time, leaving
        // the particles to finish it.
        AddFlash(root, kDuration, 1.5f, 0.12f, 0.6f, {1.0f, 0.9f, 0.5f, 1.0f});
    });
}

Engine::PrefabRef Lighting() {
    return Engine::MakePrefab("Lighting", [](GameObject& root) {
        constexpr float kDuration = 0.25f;
        // No size at death is given, so the sparks keep their size and only fade.
        AddPuff(root, kDuration,
                {.count = 10, .speed = {3.0f, 7.0f}, .lifetime = {0.08f, 0.2f}, .size = {0.08f, 0.15f},
                 .birth = {0.85f, 0.95f, 1.0f, 1.0f}, .death = {0.3f, 0.6f, 1.0f, 0.0f}, .radius = 0.3f});
        AddFlash(root, kDuration, 1.6f, 0.22f, 1.2f, {0.6f, 0.85f, 1.0f, 0.9f});
        // Three bolts 120 degrees apart look the same after a turn of 120, so this range already
        // covers every orientation. A first angle of 40 gives bolts at 40, 160 and 280 degrees.
        std::uniform_real_distribution<float> turn(0.0f, 120.0f);
        const float first = turn(BoltShapes());
        for (int i = 0; i < 3; ++i) AddBolt(root, first + 120.0f * static_cast<float>(i), 0.7f);
    });
}

Engine::PrefabRef Laser() {
    return Engine::MakePrefab("Laser", [](GameObject& root) {
        constexpr float kDuration = 0.3f;
        AddPuff(root, kDuration,
                {.count = 12, .speed = {2.0f, 6.0f}, .lifetime = {0.12f, 0.27f}, .size = {0.1f, 0.2f},
                 .birth = {1.0f, 0.9f, 0.97f, 1.0f}, .death = {1.0f, 0.3f, 0.7f, 0.0f}});
        AddFlash(root, kDuration, 1.4f, 0.2f, 0.7f, {1.0f, 0.5f, 0.8f, 0.9f});
        // Points in the effect's own space: the beam runs 4 units along its local y axis and turns
        // with the object.
        constexpr std::array<Vector3, 2> kBeam{Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 4.0f, 0.0f}};
        AddLine(Child(root, "Beam"), kBeam,
                {.startWidth = 0.35f, .endWidth = 0.12f, .startColor = {1.0f, 0.35f, 0.75f, 0.95f},
                 .endColor = {1.0f, 0.6f, 0.9f, 0.15f}, .lifetime = 0.27f});
        // The pale core lies on the same points at about a third of the width, and it fades in 0.2
        // s against 0.27 s, so the pink outlasts it.
        AddLine(Child(root, "BeamCore"), kBeam,
                {.startWidth = 0.12f, .endWidth = 0.04f, .startColor = {1.0f, 0.95f, 1.0f, 1.0f},
                 .endColor = {1.0f, 0.9f, 1.0f, 0.2f}, .lifetime = 0.2f});
    });
}

Engine::PrefabRef HomingRocket() {
    return Engine::MakePrefab("HomingRocketEffect", [](GameObject& root) {
        constexpr float kDuration = 0.25f;
        AddPuff(root, kDuration,
                {.count = 14, .speed = {3.0f, 7.0f}, .lifetime = {0.1f, 0.22f}, .size = {0.12f, 0.28f},
                 .sizeAtDeath = 0.3f, .birth = {1.0f, 1.0f, 0.85f, 1.0f}, .death = {1.0f, 0.45f, 0.1f, 0.0f}});
        // Grows from 0.3 to 0.3 x 7 = 2.1 across in 0.2 s.
        AddShockwave(root, kDuration, 0.3f, 0.2f, 7.0f, {1.0f, 0.75f, 0.3f, 0.9f});
        AddFlash(root, kDuration, 1.3f, 0.12f, 0.5f, {1.0f, 0.9f, 0.6f, 0.9f});
    });
}

Engine::PrefabRef LaserImpact() {
    return Engine::MakePrefab("LaserImpact", [](GameObject& root) {
        // Set up by hand because AddPuff emits a single burst, while this effect needs a steady
        // stream that loops.
        ParticleSettings settings;
        settings.duration = 1.0f;
        settings.looping = true;
        settings.startLifetime = {0.15f, 0.3f};
        settings.startSpeed = {2.0f, 5.0f};
        settings.startSize = {0.08f, 0.16f};
        settings.gravityModifier = 0.8f;
        // Room to spare: 60 particles a second living at most 0.3 s make about 18 alive at once. A
        // higher rate or a longer life must stay below this cap.
        settings.maxParticles = 40;
        settings.rateOverTime = 60.0f;
        settings.coneAngle = 70.0f;
        settings.radius = 0.15f;
        settings.colorAtBirth = {1.0f, 0.9f, 0.97f, 1.0f};
        settings.colorAtDeath = {1.0f, 0.3f, 0.7f, 0.0f};
        auto& sparks = root.AddComponent<ParticleSystem>(std::move(settings));
        sparks.sortingOrder(kEffectsSortingOrder);
        // A plain sprite and not a particle, so the glow stays steady between the sparks.
        auto& glow = Child(root, "Glow").AddComponent<Engine::Render::SpriteRenderer>(SpriteFactory::Glow(1.2f, 32),
                                                                                      Color{1.0f, 0.45f, 0.8f, 0.8f});
        glow.sortingOrder(kEffectsSortingOrder);
    });
}

Engine::PrefabRef Shockwave(float radius) {
    // The radius is copied into the builder, so each prefab keeps the value it was made with. Only
    // the ring follows it; the sparks' speeds are fixed and carry them at most about 0.5 + 13 x
    // 0.5 = 7 units out.
    return Engine::MakePrefab("Shockwave", [radius](GameObject& root) {
        constexpr float kDuration = 0.6f;
        AddPuff(root, kDuration,
                {.count = 36, .speed = {9.0f, 13.0f}, .lifetime = {0.35f, 0.5f}, .size = {0.12f, 0.22f},
                 .sizeAtDeath = 0.3f, .birth = {0.9f, 0.97f, 1.0f, 1.0f}, .death = {0.4f, 0.7f, 1.0f, 0.0f},
                 .radius = 0.5f});
        // The ring sprite is one unit across: it ends as wide as the burst reaches.
        AddShockwave(root, kDuration, 1.0f, 0.5f, 2.0f * radius, {0.75f, 0.9f, 1.0f, 0.9f});
        AddFlash(root, kDuration, 3.0f, 0.15f, 0.5f, {0.9f, 0.95f, 1.0f, 0.9f});
    });
}

}  // namespace Content::EffectTemplates
