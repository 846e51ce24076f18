#pragma once
// PhysicsMovementBehaviour: moves the player by forces, with inertia, below
// a hover ceiling.
//
// Every physics step the wanted direction (written by the player's
// controller each frame) times the speed is applied as a force; then the
// velocity is multiplied by the inertia factor (1 keeps all speed). Upward
// steering adds no force at or above the top boundary, and a player carried
// above it (a collision, a blast) is put back on it with no upward velocity.
// The top boundary is the lower of the safe area's top edge in the world
// and GameData.TargetHoverHeight, taken at Start and again whenever the
// screen's safe area changes (the device turned). Speed and inertia are read
// from GameData's player unit data in every step, so a change takes effect
// at once; the speed skill adds to the designer's speed for the rest of the
// round (IncreaseSpeed).
//
// The sprite is mirrored to face the way the player moves while it steers
// sideways. Needs a Rigidbody2D on its object; without one it does nothing.
// GameData comes by injection (Construct).

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Scripts::Gameplay {

struct PhysicsMovementBehaviourDef {
    // The player's picture; may be absent.
    Engine::Render::SpriteRenderer* sprite = nullptr;
};

class PhysicsMovementBehaviour final : public Engine::Component {
public:
    explicit PhysicsMovementBehaviour(PhysicsMovementBehaviourDef def = {});

    void Construct(const GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    [[nodiscard]] Engine::Vector2 Direction() const { return _direction; }
    void UpdateDirection(Engine::Vector2 direction) { _direction = direction; }

    // The designer's speed plus every increase of this round.
    [[nodiscard]] float Speed() const;
    void IncreaseSpeed(float amount) { _speedIncrease += amount; }

    [[nodiscard]] float TopBoundary() const { return _topBoundary; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    [[nodiscard]] static float SafeAreaTop();
    void UpdateTopBoundary();

    Engine::WeakRef<Engine::Render::SpriteRenderer> _sprite;
    Engine::WeakRef<Engine::Rigidbody2D> _body;
    Engine::Vector2 _direction;
    Engine::Vector2 _force;
    const GameData::GameData* _gameData = nullptr;
    float _topBoundary = 0.0f;
    // The safe area _topBoundary was taken from.
    Engine::Rect _boundarySafeArea;
    float _speedIncrease = 0.0f;
};

}  // namespace GameTemplate::Scripts::Gameplay
