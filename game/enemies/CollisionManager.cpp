/*
 * Turns two flags of the game data into engine rules for layers that ignore each other. Construct
 * has to run before Start: it stores the data and primes the remembered states, and Start then
 * makes a single pass in which Apply drops whatever is already in force.
 */
#include "game/enemies/CollisionManager.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

namespace GameTemplate::Gameplay {
namespace {

constexpr bool IsLayer(int layer) { return layer >= 0 && layer < Engine::LayerMask::kLayerCount; }

}  // namespace

using Scripts::GameData::GameData;

CollisionManager::CollisionManager(CollisionManagerDef def)
    : _playerLayer(def.playerLayer), _playerBulletsLayer(def.playerBulletsLayer), _blocksLayer(def.blocksLayer) {}

void CollisionManager::Construct(const GameData& gameData) {
    _gameData = &gameData;
    _playerBlocksCollision = !gameData.PlayerBlocksCollision();
    _playerBulletsBlocksCollision = !gameData.PlayerBulletsBlocksCollision();
}

void CollisionManager::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData>());
}

void CollisionManager::Start() { UpdateCollisions(); }

void CollisionManager::UpdateCollisions() {
    if (_gameData == nullptr) return;
    // Checked together before either pair is touched, so a bad bullets layer also holds back the
    // player's rule.
    if (!IsLayer(_playerLayer) || !IsLayer(_playerBulletsLayer) || !IsLayer(_blocksLayer)) {
        Engine::Log::Error(kLayerOutOfRange, this);
        return;
    }
    Apply(_playerLayer, _gameData->PlayerBlocksCollision(), _playerBlocksCollision);
    Apply(_playerBulletsLayer, _gameData->PlayerBulletsBlocksCollision(), _playerBulletsBlocksCollision);
}

void CollisionManager::Apply(int layer, bool wanted, bool& applied) {
    if (wanted == applied) return;
    applied = wanted;
    // The engine asks whether to ignore the pair, the reverse of `wanted`: colliding (true) passes
    // false.
    Engine::Physics2D::IgnoreLayerCollision(layer, _blocksLayer, !wanted);
}

}  // namespace GameTemplate::Gameplay
