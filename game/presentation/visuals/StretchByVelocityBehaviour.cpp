/*
 * Scales a sprite each frame from the direction in which its rigid body moves. Start looks up the
 * body, capsule and sprite and keeps the sprite's scale as the base; each Update then eases the
 * current scale towards that base times two factors that add up to 2. Injection has to supply the
 * game data before a step has any effect.
 */
#include "game/presentation/visuals/StretchByVelocityBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"

namespace GameTemplate::Scripts::Gameplay {

StretchByVelocityBehaviour::StretchByVelocityBehaviour(StretchByVelocityBehaviourDef def) : _sprite(def.sprite) {}

void StretchByVelocityBehaviour::Construct(const GameData::GameData& gameData) { _gameData = &gameData; }

void StretchByVelocityBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>());
}

void StretchByVelocityBehaviour::Start() {
    _rigidbody = GetComponent<Engine::Rigidbody2D>();
    _capsuleCollider = GetComponent<Engine::CapsuleCollider2D>();
    if (!_sprite) _sprite = GetComponent<Engine::Render::SpriteRenderer>();
    if (const Engine::Render::SpriteRenderer* sprite = _sprite.get()) {
        const Engine::Vector3 scale = sprite->transform().localScale();
        _originalSpriteSize = {scale.x, scale.y};
    }
}

void StretchByVelocityBehaviour::StretchByAcceleration() {
    const Engine::Rigidbody2D* body = _rigidbody.get();
    Engine::Render::SpriteRenderer* sprite = _sprite.get();
    if (body == nullptr || sprite == nullptr || _gameData == nullptr) return;

    const Engine::Vector2 direction = body->velocity().normalized();
    // The sine of the angle is the vertical part of the direction, -1 to 1, and the magnitude
    // makes it 0 at rest. With a coefficient of 0.2, straight up gives factors 1.2 and 0.8,
    // straight down 0.8 and 1.2, sideways 1 and 1.
    const float stretch = std::sin(std::atan2(direction.y, direction.x)) * std::min(direction.magnitude(), 1.0f) *
                          _gameData->StretchCoefficient();
    _xStretch = 1.0f + stretch;
    _yStretch = 2.0f - _xStretch;
    if (Engine::CapsuleCollider2D* capsule = _capsuleCollider.get()) {
        capsule->direction(_xStretch > _yStretch ? Engine::CapsuleDirection2D::Horizontal
                                                 : Engine::CapsuleDirection2D::Vertical);
    }
    // The clamp stops a long frame from overshooting the target: 0.1 s gives 1.5, cut to 1.
    const float t = std::clamp(Engine::Time::deltaTime() * _lerpSpeed, 0.0f, 1.0f);
    Engine::Transform& look = sprite->transform();
    look.localScale(Engine::Vector3::Lerp(
        look.localScale(), {_originalSpriteSize.x * _xStretch, _originalSpriteSize.y * _yStretch, 1.0f}, t));
}

}  // namespace GameTemplate::Scripts::Gameplay
