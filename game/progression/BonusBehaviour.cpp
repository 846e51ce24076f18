#include "game/progression/BonusBehaviour.h"

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collision2D.h"
#include "game/player/UnitsHandler.h"
#include "game/progression/BonusManager.h"

namespace GameTemplate::Scripts::Gameplay {

void BonusBehaviour::Construct(const GameData::GameData& gameData, BonusManager* bonusManager,
                               GameTemplate::Gameplay::UnitsHandler* unitsHandler) {
    _gameData = &gameData;
    _bonusManager = bonusManager;
    _unitsHandler = unitsHandler;
}

void BonusBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>(), container.TryResolve<BonusManager>(),
              container.TryResolve<GameTemplate::Gameplay::UnitsHandler>());
}

void BonusBehaviour::OnEnable() { _age = 0.0f; }

void BonusBehaviour::Start() {
    _boxCollider = GetComponent<Engine::BoxCollider2D>();
    _rigidbody = GetComponent<Engine::Rigidbody2D>();
    // Read once, so Construct has to come before Start; otherwise homing would begin at speed 0.
    if (_gameData != nullptr) _currentSpeed = _gameData->BonusMoveSpeed();
}

Engine::Transform* BonusBehaviour::PlayerTransform() const {
    const GameTemplate::Gameplay::UnitsHandler* units = _unitsHandler.get();
    if (units == nullptr) return nullptr;
    GameTemplate::Gameplay::PlayerBehaviour* player = units->PlayerBehaviour();
    return player != nullptr ? &player->transform() : nullptr;
}

void BonusBehaviour::Update() {
    const Engine::Transform* player = PlayerTransform();
    if (player == nullptr || _gameData == nullptr) return;
    Engine::Rigidbody2D* body = _rigidbody.get();
    Engine::BoxCollider2D* collider = _boxCollider.get();

    const Engine::Vector2 target = player->position().xy();
    const Engine::Vector2 position = transform().position().xy();
    _distanceToPlayer = Engine::Vector2::Distance(position, target);
    const float deltaTime = Engine::Time::deltaTime();
    if (_age < _gameData->BonusDriftDelay()) _age += deltaTime;
    if (_distanceToPlayer > _gameData->BonusAttractionDistance() && _age < _gameData->BonusDriftDelay()) {
        if (body != nullptr) body->gravityScale(1.0f);
        if (collider != nullptr) collider->isTrigger(false);
        return;
    }

    if (body != nullptr) {
        body->gravityScale(0.0f);
        // What the fall gave it would otherwise carry it off between frames.
        body->velocity(Engine::Vector2::zero());
    }
    if (collider != nullptr) collider->isTrigger(true);
    const Engine::Vector2 moved = Engine::Vector2::MoveTowards(position, target, _currentSpeed * deltaTime);
    transform().position({moved.x, moved.y, 0.0f});
    _currentSpeed += _gameData->BonusAcceleration() * deltaTime;
}

void BonusBehaviour::OnTriggerEnter2D(Engine::Collider2D& other) { CheckBonus(other); }

void BonusBehaviour::OnCollisionEnter2D(const Engine::Collision2D& collision) { CheckBonus(collision.collider()); }

void BonusBehaviour::CheckBonus(const Engine::Collider2D& other) {
    const Engine::Transform* player = PlayerTransform();
    // Transforms are compared by address, so a collider on a child of the player, which has its
    // own transform, does not collect.
    if (player == nullptr || &other.transform() != player) return;
    // Without a manager the pickup is still destroyed, just not counted.
    if (BonusManager* manager = _bonusManager.get()) manager->CollectBonus();
    Engine::Destroy(gameObject());
}

}  // namespace GameTemplate::Scripts::Gameplay
