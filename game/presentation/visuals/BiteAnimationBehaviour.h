#pragma once
// BiteAnimationBehaviour: switches an enemy into its biting look while the
// player is within GameData.BiteAnimationActionRadius and in sight (no
// obstacle on the line between them).
//
// Entering the look hides the objects of disableOnBiteAnimation and shows
// those of enableOnBiteAnimation; while the player stays close the shown
// objects keep turning so that their up side faces the player. The look
// lasts at least one length of the bite clip, however soon the player
// leaves; then the objects swap back. Nothing changes, and the clip's time
// does not run, while there is no player.
//
// GameData (required) and the units handler come by injection. The listed
// objects are borrowed parts of the enemy; gone ones are skipped.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Animator.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Gameplay {
class UnitsHandler;
}

namespace GameTemplate::Scripts::Gameplay {

struct BiteAnimation {
    // Only its length is used: the shortest time the look is kept.
    Engine::Render::AnimationClip animationClip;
    std::vector<Engine::GameObject*> enableOnBiteAnimation;
    std::vector<Engine::GameObject*> disableOnBiteAnimation;
};

struct BiteAnimationBehaviourDef {
    // What hides the player from the enemy.
    Engine::LayerMask obstaclesLayer;
    BiteAnimation biteAnimation;
};

class BiteAnimationBehaviour final : public Engine::Component {
public:
    explicit BiteAnimationBehaviour(BiteAnimationBehaviourDef def = {});

    void Construct(const GameData::GameData& gameData, GameTemplate::Gameplay::UnitsHandler* unitsHandler);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // Turns `target` about the depth axis so that its up side faces `point`.
    static void RotateBiteAnimation(Engine::Transform& target, Engine::Vector2 point);

protected:
    void Update() override;

private:
    using Objects = std::vector<Engine::WeakRef<Engine::GameObject>>;

    static void Show(const Objects& objects, bool shown);

    Engine::LayerMask _obstaclesLayer;
    float _clipLength;
    Objects _enableOnBite;
    Objects _disableOnBite;
    const GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<GameTemplate::Gameplay::UnitsHandler> _unitsHandler;
    bool _playerInRadius = false;
    float _timer = 0.0f;
};

}  // namespace GameTemplate::Scripts::Gameplay
