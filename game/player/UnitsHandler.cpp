/*
 * Builds the round's player in a single pass through Start: create, place, initialise, then hand
 * to the camera. Injection has to come first, because Start reads both GameData and the follower.
 * Other components reach the result through the weak reference stored here.
 */
#include "game/player/UnitsHandler.h"

#include "engine/di/DiContainer.h"

namespace GameTemplate::Gameplay {

UnitsHandler::UnitsHandler(UnitsHandlerDef def)
    : _playerSpawnPoint(def.playerSpawnPoint != nullptr ? &def.playerSpawnPoint->gameObject() : nullptr),
      _playerTemplate(std::move(def.playerTemplate)) {}

void UnitsHandler::Construct(const Scripts::GameData::GameData& gameData,
                             Scripts::Gameplay::ICameraFollow* cameraFollow) {
    _gameData = &gameData;
    _cameraFollow = cameraFollow;
}

void UnitsHandler::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<Scripts::GameData::GameData>(),
              container.TryResolve<Scripts::Gameplay::ICameraFollow>());
}

void UnitsHandler::Start() {
    if (!_playerTemplate) return;
    const Engine::GameObject* spawnPoint = _playerSpawnPoint.get();
    const Engine::Vector3 spawn = spawnPoint != nullptr ? spawnPoint->transform().position() : Engine::Vector3::zero();
    Engine::GameObject& player = _playerTemplate->Instantiate(gameObject().scene(), spawn, Engine::Quaternion::identity());
    _playerBehaviour = player.GetComponent<GameTemplate::Gameplay::PlayerBehaviour>();
    // Only x and y of the spawn point count: a spawn at (3, 1, 0) puts the player at (3, 1, -2).
    player.transform().position({spawn.x, spawn.y, kPlayerDepth});

    GameTemplate::Gameplay::PlayerBehaviour* controller = _playerBehaviour.get();
    if (controller != nullptr && _gameData != nullptr) {
        // The local copy stays alive for the whole Initialize call, which takes its two parts by
        // reference.
        const Scripts::GameData::ShootingUnitData playerData = _gameData->PlayerData();
        controller->Initialize(playerData.UnitData(), playerData.ShootingData());
    }
    // The camera gets its target even when the template's root carries no PlayerBehaviour.
    if (Scripts::Gameplay::ICameraFollow* follower = _cameraFollow.get()) follower->SetTarget(&player.transform());
}

}  // namespace GameTemplate::Gameplay
