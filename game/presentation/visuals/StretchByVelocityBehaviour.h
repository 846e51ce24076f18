#pragma once
// StretchByVelocityBehaviour: squashes and stretches an enemy's sprite along
// its motion. Moving up it is drawn wider and flatter, moving down narrower
// and taller, by at most GameData.StretchCoefficient of its size (only the
// vertical part of the direction counts, not the speed); at rest it eases
// back to its own size. The sprite's local scale follows at a rate of 15
// per second of game time, so the change looks smooth.
//
// The rigid body and the capsule collider are the object's own, taken at
// Start; a capsule, if there is one, lies horizontal while the enemy is
// wider than tall. The sprite is the given one, else the object's own; its
// local scale at Start is its own size. An enemy whose root scale is driven
// by an animator gives the sprite of a part, so the two do not fight.
// GameData comes by injection; without it, or without a body or a sprite,
// nothing changes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Scripts::Gameplay {

struct StretchByVelocityBehaviourDef {
    // None: the sprite on the component's own object.
    Engine::Render::SpriteRenderer* sprite = nullptr;
};

class StretchByVelocityBehaviour final : public Engine::Component {
public:
    explicit StretchByVelocityBehaviour(StretchByVelocityBehaviourDef def = {});

    void Construct(const GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // One frame's step towards the stretch of the current velocity.
    void StretchByAcceleration();

protected:
    void Start() override;
    void Update() override { StretchByAcceleration(); }

private:
    static constexpr float _lerpSpeed = 15.0f;

    Engine::WeakRef<Engine::Rigidbody2D> _rigidbody;
    Engine::WeakRef<Engine::CapsuleCollider2D> _capsuleCollider;
    Engine::WeakRef<Engine::Render::SpriteRenderer> _sprite;
    Engine::Vector2 _originalSpriteSize{1.0f, 1.0f};
    const GameData::GameData* _gameData = nullptr;
    float _xStretch = 1.0f;
    float _yStretch = 1.0f;
};

}  // namespace GameTemplate::Scripts::Gameplay
