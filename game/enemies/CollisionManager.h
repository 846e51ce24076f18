#pragma once
// CollisionManager: the scene's collision rules between the player, the
// player's bullets and the blocking obstacles, applied once when it starts:
// the player collides with the blocks layer exactly when
// GameData.PlayerBlocksCollision is true, and the player's bullets exactly
// when PlayerBulletsBlocksCollision is true.
//
// A layer number outside 0 to 31 logs the error "One of the specified layers
// is out of range. Layer numbers must be in the range 0 to 31." and leaves
// every rule untouched. GameData comes by injection; without it nothing
// changes.

#include "engine/core/Component.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Gameplay {

struct CollisionManagerDef {
    int playerLayer = 0;
    int playerBulletsLayer = 0;
    int blocksLayer = 0;
};

class CollisionManager final : public Engine::Component {
public:
    static constexpr const char* kLayerOutOfRange =
        "One of the specified layers is out of range. Layer numbers must be in the range 0 to 31.";

    explicit CollisionManager(CollisionManagerDef def = {});

    void Construct(const Scripts::GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

protected:
    void Start() override;

private:
    void UpdateCollisions();
    // Applies `wanted` to the pair (layer, blocks) when it differs from what
    // was last applied.
    void Apply(int layer, bool wanted, bool& applied);

    int _playerLayer;
    int _playerBulletsLayer;
    int _blocksLayer;
    const Scripts::GameData::GameData* _gameData = nullptr;
    // The values last applied; the opposite of GameData's until the first
    // update, so that it always applies them.
    bool _playerBlocksCollision = false;
    bool _playerBulletsBlocksCollision = false;
};

}  // namespace GameTemplate::Gameplay
