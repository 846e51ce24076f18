/*
 * Drives the player's rigidbody from a stored direction: FixedUpdate applies force, damping and
 * the ceiling, while Update only mirrors the sprite. Start has to fetch the body first, as both do
 * nothing without it. The ceiling is cached together with the safe area it was computed from.
 */
#include "game/player/PhysicsMovementBehaviour.h"

#include <algorithm>
#include <limits>

#include "engine/di/DiContainer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace GameTemplate::Scripts::Gameplay {

PhysicsMovementBehaviour::PhysicsMovementBehaviour(PhysicsMovementBehaviourDef def) : _sprite(def.sprite) {}

void PhysicsMovementBehaviour::Construct(const GameData::GameData& gameData) { _gameData = &gameData; }

void PhysicsMovementBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>());
}

float PhysicsMovementBehaviour::Speed() const {
    const float designed = _gameData != nullptr ? _gameData->PlayerData().UnitData().Speed() : 0.0f;
    return designed + _speedIncrease;
}

// The world y of the safe area's top edge; without a camera there is no
// screen to stay on, and only the hover height limits the player.
float PhysicsMovementBehaviour::SafeAreaTop() {
    const Engine::Render::Camera* camera = Engine::Render::Camera::main();
    if (camera == nullptr) return std::numeric_limits<float>::infinity();
    const Engine::Rect safeArea = Engine::Render::Screen::safeArea();
    // The top edge is the rectangle's y plus its height: y 40 and height 1800 give screen y 1840.
    return camera->ScreenToWorldPoint({0.0f, safeArea.y + safeArea.height, 0.0f}).y;
}

void PhysicsMovementBehaviour::UpdateTopBoundary() {
    _boundarySafeArea = Engine::Render::Screen::safeArea();
    _topBoundary = SafeAreaTop();
    // Without a camera the first value is infinity, so the hover height wins here.
    if (_gameData != nullptr) _topBoundary = std::min(_topBoundary, _gameData->TargetHoverHeight());
}

void PhysicsMovementBehaviour::Start() {
    _body = GetComponent<Engine::Rigidbody2D>();
    UpdateTopBoundary();
}

void PhysicsMovementBehaviour::FixedUpdate() {
    Engine::Rigidbody2D* body = _body.get();
    if (body == nullptr || _gameData == nullptr) return;
    // Only a new safe area refreshes the ceiling; a change of hover height alone does not.
    if (Engine::Render::Screen::safeArea() != _boundarySafeArea) UpdateTopBoundary();
    const float speed = Speed();
    const float y = transform().position().y;

    // Cleared first, so an axis that gets no force this step does not repeat the last one.
    _force = Engine::Vector2::zero();
    if (_direction.x != 0.0f) _force.x = _direction.x * speed;
    // Downward force is allowed at any height, so the player can always steer away from the
    // ceiling.
    if ((_direction.y > 0.0f && y < _topBoundary) || _direction.y < 0.0f) _force.y = _direction.y * speed;
    body->AddForce(_force);
    // The factor compounds with each physics step: without new force, 0.9 leaves about 35% of the
    // speed after ten steps.
    body->velocity(body->velocity() * _gameData->PlayerData().UnitData().Inertia());

    if (y > _topBoundary) {
        const Engine::Vector3 position = transform().position();
        // The depth stays: it orders the player among the enemy layers.
        transform().position({position.x, _topBoundary, position.z});
        const Engine::Vector2 velocity = body->velocity();
        // Only upward speed is removed: 3 becomes 0, while -2 stays -2 and a fall goes on.
        body->velocity({velocity.x, std::min(velocity.y, 0.0f)});
    }
}

void PhysicsMovementBehaviour::Update() {
    // Without sideways steering the sprite keeps its last facing.
    if (_direction.x == 0.0f) return;
    Engine::Render::SpriteRenderer* sprite = _sprite.get();
    const Engine::Rigidbody2D* body = _body.get();
    // Facing follows the velocity, not the steering, so a player still sliding the other way turns
    // only once its motion reverses.
    if (sprite != nullptr && body != nullptr) sprite->flipX(body->velocity().x >= 0.0f);
}

}  // namespace GameTemplate::Scripts::Gameplay
