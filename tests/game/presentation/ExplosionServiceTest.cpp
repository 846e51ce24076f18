/*
 * Drives the explosion service with six real object pools and a clock stepped by hand. The fixture
 * builds the pools, hands them to the service and runs one frame before a test starts. A test then
 * starts an effect, finds it as the newest child of the pool expected to serve it, and steps
 * frames until its weak reference reads null. Lifetimes are therefore compared as frame counts,
 * which works because the frame step and the durations are exact binary fractions.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SceneObjectPool.h"
#include "game/presentation/ExplosionService.h"

namespace {

using Engine::Vector3;
using GameTemplate::Gameplay::SceneObjectPool;
using GameTemplate::Gameplay::SceneObjectPoolDef;
using GameTemplate::Scripts::Utility::ExplosionService;
using GameTemplate::Scripts::Utility::ExplosionType;

// Tied to kParticleFrames: 0.5 s at 64 frames a second is 32 frames, so a change to the duration
// or the step needs a new count.
constexpr float kParticleDuration = 0.5f;
// A frame step that adds up exactly, so that "exactly its duration" can be
// counted in frames.
constexpr double kFrameStep = 1.0 / 64.0;
constexpr int kParticleFrames = 32;

// Six pools whose effects carry a particle system of half a second, and the
// service that serves them.
class ExplosionServiceTest : public ::testing::Test {
protected:
    // The pools must exist before Construct takes references to them, and their order here is the
    // one the tests index by.
    ExplosionServiceTest() {
        runtime.clock().frameStep(kFrameStep);
        for (std::size_t i = 0; i < pools.size(); ++i) pools[i] = &MakePool("Pool" + std::to_string(i));
        service.Construct(*pools[0], *pools[1], *pools[2], *pools[3], *pools[4], *pools[5]);
        runtime.Frame();
    }

    SceneObjectPool& MakePool(const std::string& name) {
        auto effect = std::make_shared<const Engine::Prefab>(name + "Effect", [](Engine::GameObject& root) {
            Engine::Render::ParticleSettings settings;
            settings.duration = kParticleDuration;
            root.AddComponent<Engine::Render::ParticleSystem>(settings);
        });
        return scene().CreateGameObject(name).AddComponent<SceneObjectPool>(SceneObjectPoolDef{effect, 4, 10});
    }

    [[nodiscard]] Engine::Scene& scene() { return runtime.scenes().activeScene(); }

    // The effect object most recently made by `pool`.
    [[nodiscard]] static Engine::WeakRef<Engine::GameObject> LatestEffect(const SceneObjectPool& pool) {
        // Relies on a pool adding a new object as its last child. The weak reference lets a test
        // hold on to the effect and still see it vanish; a pool without children gives an empty
        // one.
        const auto& children = pool.transform().children();
        return children.empty() ? nullptr : &children.back()->gameObject();
    }

    // Frames until `effect` is gone (at most `limit`).
    int FramesUntilGone(const Engine::WeakRef<Engine::GameObject>& effect, int limit = 1000) {
        // The limit keeps an effect that never ends from hanging the test; the count then equals
        // the limit. An effect already gone gives 0.
        int frames = 0;
        while (effect.get() != nullptr && frames < limit) {
            runtime.Frame();
            ++frames;
        }
        return frames;
    }

    Engine::Runtime runtime;
    std::array<SceneObjectPool*, 6> pools{};
    // The initializer calls scene(), which reads runtime, so runtime has to stay declared above
    // this member.
    ExplosionService& service = scene().CreateGameObject("ExplosionService").AddComponent<ExplosionService>();
};

TEST_F(ExplosionServiceTest, EachTypeTakesItsEffectFromItsOwnPoolAndPlacesIt) {
    // Construct's order of pools is the order of the enumeration.
    for (int type = 0; type < 6; ++type) {
        service.StartEffect(static_cast<ExplosionType>(type), {1.0f, 2.0f, 3.0f}, 0.0f);
        const Engine::WeakRef<Engine::GameObject> effect = LatestEffect(*pools[static_cast<std::size_t>(type)]);
        ASSERT_NE(effect.get(), nullptr) << "type " << type;
        EXPECT_TRUE(effect->activeInHierarchy());
        EXPECT_EQ(effect->transform().position(), (Vector3{1.0f, 2.0f, 3.0f}));
    }
}

TEST_F(ExplosionServiceTest, WithoutADurationTheEffectLivesExactlyItsParticleDurationOfGameTime) {
    int calls = 0;
    service.StartEffect(ExplosionType::ExplosionSimple, {}, 0.0f, [&calls] { ++calls; });
    const Engine::WeakRef<Engine::GameObject> effect = LatestEffect(*pools[1]);
    // 16 frames before the pause and 15 after it leave the effect one frame short of 32. The next
    // single frame must both remove it and make the one callback.
    runtime.RunFrames(kParticleFrames / 2);

    runtime.clock().timeScale(0.0f);
    runtime.RunFrames(100);
    ASSERT_NE(effect.get(), nullptr) << "a paused game holds the effect";
    runtime.clock().timeScale(1.0f);

    runtime.RunFrames(kParticleFrames / 2 - 1);
    EXPECT_NE(effect.get(), nullptr);
    EXPECT_EQ(calls, 0);
    runtime.Frame();
    EXPECT_EQ(effect.get(), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pools[1]->CountIdle(), 0) << "effects are destroyed, not given back";
}

TEST_F(ExplosionServiceTest, AGivenDurationReplacesTheParticleDuration) {
    // One duration below the particle system's 0.5 s and one above it, so the given value has to
    // win both ways: 16 and 64 frames.
    for (const float duration : {0.25f, 1.0f}) {
        service.StartEffect(ExplosionType::ExplosionFire, {}, duration);
        EXPECT_EQ(FramesUntilGone(LatestEffect(*pools[2])), static_cast<int>(duration / kFrameStep)) << duration;
    }
}

TEST_F(ExplosionServiceTest, AnUnknownTypeAbortsOnlyItsOwnEffect) {
    const Engine::ScopedLogCapture log;
    int calls = 0;
    service.StartEffect(ExplosionType::Explosion, {}, 0.25f, [&calls] { ++calls; });
    const Engine::WeakRef<Engine::GameObject> running = LatestEffect(*pools[0]);

    // 6 is one past the last of the six types. Adding 100 marks this callback: if it ran, calls
    // would end at 101 instead of 1.
    service.StartEffect(static_cast<ExplosionType>(6), {}, 0.1f, [&calls] { calls += 100; });
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Exception, "std::out_of_range: explosionType"));

    EXPECT_EQ(FramesUntilGone(running), 16);
    EXPECT_EQ(calls, 1);
    service.StartEffect(ExplosionType::Lighting, {}, 0.0f);
    EXPECT_EQ(FramesUntilGone(LatestEffect(*pools[3])), kParticleFrames) << "the service goes on";
}

}  // namespace
