/*
 * Lets a weapon at the origin send out repeated bursts and checks their timing, their particle
 * effect, and the push and damage they give. Damage is read from the recorders and the push from
 * the velocity of rigidbodies that nothing else moves. Push and damage have separate radii, so
 * targets are placed to fall inside both, one or neither. Frame counts are derived from the step
 * length, which makes them exact where an interval is a whole number of steps.
 */
#include <ostream>

#include "engine/render/ParticleSystem.h"
#include "game/weapons/ExplosiveWeaponBehaviour.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace {

using namespace WeaponsTesting;
using GameTemplate::Scripts::Gameplay::Shooting::ExplosiveWeaponBehaviour;
using GameTemplate::Scripts::Gameplay::Shooting::ExplosiveWeaponBehaviourDef;

class ExplosiveWeaponTest : public WeaponsTest {
protected:
    // The weapon at the origin with its effect, off as in the template.
    GameObject& MakeWeapon(float effectDuration) {
        // The effect is a child object that starts inactive. It is returned instead of the weapon
        // because its active state is what the timing test watches.
        GameObject& weapon = Make("ExplosiveWeapon", {0, 0, 0});
        Engine::Render::ParticleSettings settings;
        settings.duration = effectDuration;
        GameObject& effectObject = scene().CreateGameObject("Effect", &weapon.transform());
        auto& effect = effectObject.AddComponent<Engine::Render::ParticleSystem>(settings);
        effectObject.SetActive(false);
        weapon.AddComponent<ExplosiveWeaponBehaviour>(ExplosiveWeaponBehaviourDef{&effect, LayerMask::Of(kTargets)})
            .Construct(*gameData);
        return effectObject;
    }

    // A body that only the burst moves.
    Engine::Rigidbody2D& AddBody(GameObject& object) {
        // Without gravity the velocity after one step comes from the burst alone; the mass of 5
        // turns an impulse of 50 into a speed of 10.
        auto& body = object.AddComponent<Engine::Rigidbody2D>();
        body.gravityScale(0.0f);
        body.mass(5.0f);
        return body;
    }
};

// `offAfter` is the smaller of the effect's duration and 3/4 of the 5 s interval: 1 s stays 1,
// while 10 s is cut to 3.75.
struct EffectCase {
    float effectDuration;
    float offAfter;
};

[[maybe_unused]] void PrintTo(const EffectCase& c, std::ostream* os) { *os << "effect of " << c.effectDuration << " s"; }

class ShockwaveTimingTest : public ExplosiveWeaponTest, public ::testing::WithParamInterface<EffectCase> {};

// Defaults: a burst of 50 every 5 s; the effect stays on for at most 3/4 of that.
TEST_P(ShockwaveTimingTest, ABurstComesEveryIntervalAndItsEffectGoesOffAfterTheShorterOfItsDurationAndThreeQuarters) {
    const EffectCase& c = GetParam();
    GameObject& effect = MakeWeapon(c.effectDuration);
    DamageRecorder& enemy = MakeEnemy("enemy", {3, 0, 0}, kTargets, 1e6f);

    Frames(1);
    ASSERT_EQ(enemy.hits.size(), 1u) << "the first burst comes in the first physics step";
    const float start = enemy.hits[0].time;
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_TRUE(effect.GetComponent<Engine::Render::ParticleSystem>()->isEmitting());

    // 64 frames for 1 s, 240 for 3.75 s. One frame has already run, so the effect is seen on after
    // onFrames - 1 frames and off after onFrames + 2, which brackets the switch.
    const int onFrames = static_cast<int>(c.offAfter / kStep);
    Frames(onFrames - 2);
    EXPECT_TRUE(effect.activeSelf());
    Frames(3);
    EXPECT_FALSE(effect.activeSelf());

    // Whatever onFrames is, the total comes to 674 frames, about 10.53 s. That covers the bursts
    // at 0, 5 and 10 s but not the one at 15 s.
    Frames(static_cast<int>(10.5 / kStep) - onFrames);
    ASSERT_EQ(enemy.hits.size(), 3u);
    // 5 s are exactly 320 steps, so the interval needs no allowance for a step.
    EXPECT_NEAR(enemy.hits[1].time - start, 5.0f, 1e-4f);
    EXPECT_NEAR(enemy.hits[2].time - start, 10.0f, 1e-4f);
    for (const DamageRecorder::Hit& hit : enemy.hits) {
        EXPECT_FLOAT_EQ(hit.value, 50.0f);
        EXPECT_EQ(hit.direction, Vector2::zero());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShockwaveTimingTest,
                         ::testing::Values(EffectCase{1.0f, 1.0f}, EffectCase{10.0f, 3.75f}));

TEST_F(ExplosiveWeaponTest, TheBurstPushesBodiesInOneRadiusAwayAndHurtsWhatHasHealthInTheOther) {
    // The radii are set apart, 3 for the push and 6 for the damage, so that the enemy 5 units away
    // tells them apart. The patch comes before MakeWeapon, which passes the game data to the
    // weapon.
    UseData(Engine::ParseJson(
        R"({"_explosiveWeaponImpulseRadius": 3, "_explosiveWeaponDamageRadius": 6, "_explosiveWeaponForce": 50})",
        "patch"));
    MakeWeapon(1.0f);
    DamageRecorder& right = MakeEnemy("right", {2, 0, 0});
    Engine::Rigidbody2D& rightBody = AddBody(right.gameObject());
    DamageRecorder& diagonal = MakeEnemy("diagonal", {-1, -1, 0});
    Engine::Rigidbody2D& diagonalBody = AddBody(diagonal.gameObject());
    // Beyond the push, within the damage.
    DamageRecorder& farther = MakeEnemy("farther", {0, 5, 0});
    Engine::Rigidbody2D& fartherBody = AddBody(farther.gameObject());
    // With no rigidbody it takes damage without being pushed, and so stays in place for the second
    // burst.
    DamageRecorder& bodiless = MakeEnemy("bodiless", {0, -2, 0});
    GameObject& healthless = Make("healthless", {-2, 0, 0}, kTargets);
    healthless.AddComponent<Engine::CircleCollider2D>(0.5f);
    Engine::Rigidbody2D& healthlessBody = AddBody(healthless);
    DamageRecorder& beyond = MakeEnemy("beyond", {0, -8, 0});

    Frames(1);
    // An impulse of 50 on a mass of 5: 10 units per second.
    EXPECT_NEAR(rightBody.velocity().x, 10.0f, 1e-3f);
    EXPECT_NEAR(rightBody.velocity().y, 0.0f, 1e-3f);
    // 10 / sqrt(2) = 7.071 on each axis. The speed is 10 here at a distance of 1.41 as well as for
    // `right` at 2, so the push does not weaken with distance.
    EXPECT_NEAR(diagonalBody.velocity().x, -7.071f, 1e-2f);
    EXPECT_NEAR(diagonalBody.velocity().y, -7.071f, 1e-2f);
    EXPECT_NEAR(healthlessBody.velocity().x, -10.0f, 1e-3f) << "pushed though it cannot be hurt";
    EXPECT_EQ(fartherBody.velocity(), Vector2::zero());
    for (const DamageRecorder* hurt : {&right, &diagonal, &farther, &bodiless}) {
        ASSERT_EQ(hurt->hits.size(), 1u) << hurt->name();
        EXPECT_FLOAT_EQ(hurt->hits[0].value, 50.0f);
    }
    EXPECT_TRUE(beyond.hits.empty());

    // An upgrade counts at the next burst.
    gameData->ExplosiveWeaponDamage(gameData->ExplosiveWeaponDamage() + 25.0f);
    // 320 more frames reach the second burst. By then `right`, moving at 10 units per second, is
    // far outside the radius, which is why the check uses `bodiless`.
    Frames(static_cast<int>(5.0 / kStep));
    ASSERT_EQ(bodiless.hits.size(), 2u);
    EXPECT_FLOAT_EQ(bodiless.hits[1].value, 75.0f);
}

}  // namespace
