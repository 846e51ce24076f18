/*
 * Runs particle effects frame by frame on a virtual clock and checks how many particles are alive,
 * when emission ends and when an effect counts as finished. An effect emits until its duration is
 * over or it is stopped, then keeps playing until its last particle is gone. The final test draws
 * through an offscreen backend and reads the particle's place from the frame's vertices.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"

namespace {

using Engine::Render::ParticleBurst;
using Engine::Render::ParticleSettings;
using Engine::Render::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Make(ParticleSettings settings) {
        return runtime.scenes().activeScene().CreateGameObject("effect").AddComponent<ParticleSystem>(std::move(settings));
    }
    // Virtual time moves with the frames that are run, not with the wall clock, so the counts
    // below don't depend on the machine's speed.
    Engine::Runtime runtime{Engine::Runtime::Options{Engine::Clock::Mode::Virtual, 0.05, 1}};
};

TEST_F(ParticleSystemTest, StopsEmittingAfterItsDurationAndPlaysUntilTheLastParticleDies) {
    ParticleSettings settings;
    settings.duration = 0.5f;
    settings.startLifetime = 0.3f;
    settings.rateOverTime = 40.0f;
    ParticleSystem& effect = Make(settings);
    EXPECT_FLOAT_EQ(effect.duration(), 0.5f);
    EXPECT_TRUE(effect.isPlaying()) << "plays on awake";

    // Emission ends at 0.5 s. Particles born before 0.2 s are dead by then, which leaves 0.3 s x
    // 40 = 12, give or take one at the frame boundaries.
    runtime.RunFor(0.5);
    EXPECT_FALSE(effect.isEmitting());
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_NEAR(effect.particleCount(), 12, 1) << "the last 0.3 s of 40 per second";

    // Now at 0.75 s. The last particles, born just before 0.5 s, live until about 0.8 s, so the
    // further 0.1 s to 0.85 s ends the effect.
    runtime.RunFor(0.25);
    EXPECT_TRUE(effect.isPlaying());
    runtime.RunFor(0.1);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleSystemTest, TimeScaleZeroPausesEverything) {
    ParticleSettings settings;
    settings.duration = 1.0f;
    settings.rateOverTime = 20.0f;
    ParticleSystem& effect = Make(settings);
    runtime.RunFor(0.2);
    const int count = effect.particleCount();
    const float time = effect.time();
    Engine::Time::timeScale(0.0f);
    // Two seconds would outlast the duration of 1 s if they counted; the effect must stand where
    // it was and still be emitting.
    runtime.RunFor(2.0);
    EXPECT_EQ(effect.particleCount(), count);
    EXPECT_FLOAT_EQ(effect.time(), time);
    EXPECT_TRUE(effect.isEmitting());
    Engine::Time::timeScale(1.0f);
    runtime.RunFor(1.0);
    EXPECT_FALSE(effect.isEmitting());
}

TEST_F(ParticleSystemTest, BurstsLoopingStopAndReplayOnEnable) {
    ParticleSettings settings;
    settings.duration = 0.2f;
    settings.looping = true;
    settings.rateOverTime = 0.0f;
    settings.startLifetime = 10.0f;
    settings.bursts = {ParticleBurst{0.0f, 5}};
    ParticleSystem& effect = Make(settings);
    runtime.Frame();
    EXPECT_EQ(effect.particleCount(), 5);
    // Cycles start at 0, 0.2 and 0.4 s, giving 3 x 5 particles; the next would start at 0.6 s. The
    // lifetime of 10 s keeps the earlier bursts alive to be counted.
    runtime.RunFor(0.5);
    EXPECT_EQ(effect.particleCount(), 15) << "one burst per cycle";

    effect.Stop();
    runtime.RunFor(0.5);
    EXPECT_EQ(effect.particleCount(), 15);
    EXPECT_TRUE(effect.isPlaying()) << "its particles still live";
    effect.Clear();
    EXPECT_FALSE(effect.isPlaying());

    effect.gameObject().SetActive(false);
    effect.gameObject().SetActive(true);
    runtime.Frame();
    EXPECT_EQ(effect.particleCount(), 5) << "a pooled effect replays when enabled again";
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterAndFallWithGravity) {
    ParticleSettings settings;
    settings.duration = 1.0f;
    settings.rateOverTime = 0.0f;
    settings.startSpeed = 0.0f;
    settings.startLifetime = 5.0f;
    settings.gravityModifier = 1.0f;
    settings.bursts = {ParticleBurst{0.0f, 1}};
    settings.maxParticles = 1;
    settings.radius = 0.0f;
    ParticleSystem& effect = Make(settings);
    runtime.Frame();
    // The burst has already left its particle at x = 0, so moving the emitter now must not carry
    // it along.
    effect.transform().position({10.0f, 0.0f, 0.0f});

    // Drawn through an offscreen backend: the particle stays near x = 0 and
    // falls below y = 0.
    auto offscreen = Engine::Render::SdlBackend::CreateOffscreen(RenderTesting::kWidth, RenderTesting::kHeight);
    auto* backend = offscreen.get();
    runtime.System<Engine::Render::RenderSystem>().UseBackend(std::move(offscreen));
    auto& camera = runtime.scenes().activeScene().CreateGameObject("camera").AddComponent<Engine::Render::Camera>();
    camera.transform().position({0.0f, 0.0f, -10.0f});
    runtime.RunFor(0.5);
    const auto& vertices = runtime.System<Engine::Render::RenderSystem>().lastFrame().vertices();
    ASSERT_EQ(vertices.size(), 4u);
    // Corners 0 and 2 are opposite each other, so their midpoint is the quad's centre.
    const float centreX = (vertices[0].position.x + vertices[2].position.x) * 0.5f;
    const float centreY = (vertices[0].position.y + vertices[2].position.y) * 0.5f;
    EXPECT_NEAR(centreX, RenderTesting::kWidth * 0.5f, 0.5f);
    EXPECT_GT(centreY, RenderTesting::kHeight * 0.5f + 20.0f) << "more than a unit down (y grows downwards)";
    (void)backend;
}

}  // namespace
