/*
 * Runs each effect as its own routine, from picking the pool to destroying the object. StartEffect
 * only launches that routine, so callers return without waiting and learn of the end through the
 * callback. The routine holds its object weakly, because the object can disappear during the wait.
 */
#include "game/presentation/ExplosionService.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/render/ParticleSystem.h"

namespace GameTemplate::Scripts::Utility {

void ExplosionService::Construct(Pool& explosionPool, Pool& explosionSimplePool, Pool& explosionFirePool,
                                 Pool& lightingPool, Pool& laserPool, Pool& homingRocketEffectPool) {
    _explosionPool = explosionPool;
    _explosionSimplePool = explosionSimplePool;
    _explosionFirePool = explosionFirePool;
    _lightingPool = lightingPool;
    _laserPool = laserPool;
    _homingRocketEffectPool = homingRocketEffectPool;
}

void ExplosionService::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<Pool>("ExplosionPool"), container.Resolve<Pool>("ExplosionSimplePool"),
              container.Resolve<Pool>("ExplosionFirePool"), container.Resolve<Pool>("LightingPool"),
              container.Resolve<Pool>("LaserPool"), container.Resolve<Pool>("HomingRocketEffectPool"));
}

// Returns null when the pool itself is gone, which CreateEffect treats like a pool that hands out
// nothing.
ExplosionService::Pool* ExplosionService::PoolOf(ExplosionType explosionType) const {
    switch (explosionType) {
        case ExplosionType::Explosion: return _explosionPool.get();
        case ExplosionType::ExplosionSimple: return _explosionSimplePool.get();
        case ExplosionType::ExplosionFire: return _explosionFirePool.get();
        case ExplosionType::Lighting: return _lightingPool.get();
        case ExplosionType::Laser: return _laserPool.get();
        case ExplosionType::HomingRocket: return _homingRocketEffectPool.get();
    }
    // The switch has no default, so a value outside the enumeration ends up here.
    throw std::out_of_range("explosionType");
}

void ExplosionService::StartEffect(ExplosionType explosionType, Engine::Vector3 position, float duration,
                                   std::function<void()> callback) {
    // The callback is moved into the routine's own parameters, so it outlives this call for as
    // long as the effect runs.
    Engine::StartRoutine(*this, CreateEffect(explosionType, position, duration, std::move(callback)));
}

Engine::Routine ExplosionService::CreateEffect(ExplosionType explosionType, Engine::Vector3 position, float duration,
                                               std::function<void()> callback) {
    Pool* const pool = PoolOf(explosionType);
    Engine::GameObject* const item = pool == nullptr ? nullptr : pool->GetItem();
    const Engine::WeakRef<Engine::GameObject> effect = item;
    if (item != nullptr) {
        item->transform().position(position);
        // A duration of 2 is used as given. With 0 and a particle effect lasting 1.5 the wait is
        // 1.5, and without a particle effect it is 0.
        if (duration <= 0.0f) {
            const auto* particles = item->GetComponentInChildren<Engine::Render::ParticleSystem>(true);
            duration = particles == nullptr ? 0.0f : particles->duration();
        }
    }
    co_await Engine::WaitForSeconds{duration};
    // The callback runs before the object is destroyed, so an effect that survived the wait still
    // exists while it runs.
    if (callback) callback();
    // The weak reference is read again after the wait and the callback, since either may have seen
    // the object destroyed; the raw pointer from before the wait could dangle.
    if (Engine::GameObject* done = effect.get()) Engine::Destroy(*done);
}

}  // namespace GameTemplate::Scripts::Utility
