#pragma once
// UnitsHandler: creates the player of the round.
//
// At Start it creates the player from its template at the spawn point (no
// rotation, depth -2), initialises it with copies of GameData's player unit
// and shooting data (which gives it its hit points), and points the camera
// follower at it. PlayerBehaviour then gives the player of this round to
// whoever needs it (nullptr before Start, without a template, or once the
// player is gone).
//
// GameData and the camera follower come by injection (the follower is
// optional). The spawn point is a borrowed scene reference; without one the
// player starts at the scene's origin.

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "game/core/data/GameData.h"
#include "game/player/ICameraFollow.h"
#include "game/player/PlayerBehaviour.h"

namespace GameTemplate::Gameplay {

struct UnitsHandlerDef {
    Engine::Transform* playerSpawnPoint = nullptr;
    // Its root carries the PlayerBehaviour.
    Engine::PrefabRef playerTemplate;
};

class UnitsHandler final : public Engine::Component {
public:
    static constexpr float kPlayerDepth = -2.0f;

    explicit UnitsHandler(UnitsHandlerDef def);

    void Construct(const Scripts::GameData::GameData& gameData, Scripts::Gameplay::ICameraFollow* cameraFollow);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    [[nodiscard]] GameTemplate::Gameplay::PlayerBehaviour* PlayerBehaviour() const { return _playerBehaviour.get(); }
    void PlayerBehaviour(GameTemplate::Gameplay::PlayerBehaviour* player) { _playerBehaviour = player; }

protected:
    void Start() override;

private:
    Engine::WeakRef<Engine::GameObject> _playerSpawnPoint;
    Engine::PrefabRef _playerTemplate;
    const Scripts::GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<Scripts::Gameplay::ICameraFollow> _cameraFollow;
    Engine::WeakRef<GameTemplate::Gameplay::PlayerBehaviour> _playerBehaviour;
};

}  // namespace GameTemplate::Gameplay
