/*
 * Carries out the blast of a dying enemy in one call. Explode gives the feedback first, then makes
 * two separate circle queries around the same centre: PushAway shoves bodies at once, while
 * DamageAround only collects colliders and leaves the damage to the spawner. Both queries fill one
 * static buffer, so the result of one must be used up or copied before the next.
 */
#include "game/enemies/ExplosiveEnemyBehaviour.h"

#include <array>
#include <span>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/HapticService.h"

namespace GameTemplate::Gameplay {
namespace {

using Scripts::GameData::GameData;
using Scripts::Utility::CameraShaker;
using Scripts::Utility::HapticService;

// More than a blast's circle can hold on all three depth layers of a packed
// arena; a fuller circle keeps its nearest colliders.
constexpr size_t kBlastCapacity = 512;

// Shared by every blast: a blast fills and reads it before anything else can.
std::span<Engine::WeakRef<Engine::Collider2D>> Overlap(Engine::Vector2 centre, float radius, Engine::LayerMask mask) {
    // The returned span views this buffer and is overwritten by the next call. PushAway has
    // finished with its span before DamageAround asks for another.
    static std::array<Engine::WeakRef<Engine::Collider2D>, kBlastCapacity> buffer;
    const int count = Engine::Physics2D::OverlapCircleAll(centre, radius, buffer, mask);
    return std::span(buffer).first(static_cast<size_t>(count));
}

}  // namespace

ExplosiveEnemyBehaviour::ExplosiveEnemyBehaviour(ExplosiveEnemyBehaviourDef def) : _layerMask(def.layerMask) {}

void ExplosiveEnemyBehaviour::Construct(const GameData& gameData, CameraShaker* cameraShaker,
                                        const HapticService* hapticService, EnemiesSpawner* enemiesSpawner) {
    _gameData = &gameData;
    _cameraShaker = cameraShaker;
    _hapticService = hapticService;
    _enemiesSpawner = enemiesSpawner;
}

void ExplosiveEnemyBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData>(), container.TryResolve<CameraShaker>(),
              container.TryResolve<HapticService>(), container.TryResolve<EnemiesSpawner>());
}

void ExplosiveEnemyBehaviour::Explode() {
    // GameData is the one dependency the blast can't do without, as both radii and the force come
    // from it; the helpers below read it unchecked.
    if (_gameData == nullptr) return;
    if (_hapticService != nullptr) _hapticService->PlayHaptic();
    if (CameraShaker* shaker = _cameraShaker.get()) shaker->Shake();
    const Engine::Vector3 position = transform().position();
    const Engine::Vector2 centre{position.x, position.y};
    PushAway(centre);
    DamageAround(centre);
}

void ExplosiveEnemyBehaviour::PushAway(Engine::Vector2 centre) const {
    const Scripts::GameData::ExplosiveEnemiesData blast = _gameData->ExplosiveEnemiesData();
    // The offset is normalised, so distance doesn't weaken the push: with a force of 10, a body at
    // offset (3, 4) gets (6, 8), as does one at (0.3, 0.4).
    for (const Engine::WeakRef<Engine::Collider2D>& collider : Overlap(centre, blast.ExplosionRadius(), _layerMask)) {
        // The weak reference may be empty, and a collider need not have a body; either way there
        // is nothing to push.
        Engine::Rigidbody2D* body = collider ? collider->attachedRigidbody() : nullptr;
        if (body == nullptr) continue;
        // A body at the very centre (the enemy's own) gets no push.
        body->AddForce((body->position() - centre).normalized() * blast.ExplosionForce());
    }
}

void ExplosiveEnemyBehaviour::DamageAround(Engine::Vector2 centre) const {
    EnemiesSpawner* spawner = _enemiesSpawner.get();
    if (spawner == nullptr) return;
    // If the enemy has no collider this is null, and then no live collider is left out.
    const Engine::Collider2D* own = GetComponent<Engine::Collider2D>();
    std::vector<Engine::WeakRef<Engine::Collider2D>> victims;
    for (const Engine::WeakRef<Engine::Collider2D>& collider :
         Overlap(centre, _gameData->ExplosiveEnemiesData().DestroyRadius(), _layerMask)) {
        // The references are copied out of the shared buffer because the spawner spreads the
        // damage over time, and another blast may refill the buffer meanwhile. Appending keeps the
        // order of the query.
        if (collider && collider.get() != own) victims.push_back(collider);
    }
    spawner->ExplodeEnemies(std::move(victims));
}

}  // namespace GameTemplate::Gameplay
