/*
 * Drives the alpha and angle of one glow sprite from two sources. FixedUpdate passes the player's
 * position to UpdateHighlight, which works out the alpha from distance, crowd, layer and
 * obstacles. OnExplosion reacts to bus records and starts a fading tween, kept in _flash. The mode
 * decides which of the two sources is at work.
 */
#include "game/presentation/visuals/HighlightBehaviour.h"

#include <cmath>

#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "events/EventBus.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/player/UnitsHandler.h"

namespace GameTemplate::Scripts::Gameplay {
namespace {

using QModules::EventsManager::Bind;
using QModules::EventsManager::EventBus;

// The picture's up side is what faces the point.
constexpr float kUpOffsetDegrees = 90.0f;

// Reads the colour and writes it back, so the sprite's tint is kept.
void SetAlphaOf(Engine::Render::SpriteRenderer& sprite, float alpha) {
    Engine::Color color = sprite.color();
    color.a = alpha;
    sprite.color(color);
}

}  // namespace

HighlightBehaviour::HighlightBehaviour(HighlightBehaviourDef def)
    : _obstaclesLayer(def.obstaclesLayer), _highlightRenderer(def.highlightRenderer), _mode(def.mode) {}

void HighlightBehaviour::Construct(const GameData::GameData& gameData,
                                   GameTemplate::Gameplay::UnitsHandler* unitsHandler,
                                   GameTemplate::Gameplay::EnemiesSpawner* enemiesSpawner) {
    _gameData = &gameData;
    _unitsHandler = unitsHandler;
    _enemiesSpawner = enemiesSpawner;
}

void HighlightBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>(), container.TryResolve<GameTemplate::Gameplay::UnitsHandler>(),
              container.TryResolve<GameTemplate::Gameplay::EnemiesSpawner>());
}

void HighlightBehaviour::Start() { EventBus::singleton().AddListener(Bind<&HighlightBehaviour::OnExplosion>(this)); }

void HighlightBehaviour::OnDestroy() {
    EventBus::singleton().RemoveListener(Bind<&HighlightBehaviour::OnExplosion>(this));
}

bool HighlightBehaviour::Runs(HighlightMode part) const {
    // The modes are bits: All (3) contains OnEvent (2), while Update (1) and OnEvent share none.
    return (static_cast<int>(_mode) & static_cast<int>(part)) != 0;
}

void HighlightBehaviour::FixedUpdate() {
    if (!Runs(HighlightMode::Update)) return;
    const GameTemplate::Gameplay::UnitsHandler* handler = _unitsHandler.get();
    const GameTemplate::Gameplay::PlayerBehaviour* player = handler != nullptr ? handler->PlayerBehaviour() : nullptr;
    if (player == nullptr) return;
    UpdateHighlight(player->transform().position().xy());
}

void HighlightBehaviour::OnExplosion(Events::Gameplay::ExplosionEvent& explosion) {
    // The subscription lasts from Start to OnDestroy, even while the object is inactive, so
    // activity has to be checked here.
    if (!Runs(HighlightMode::OnEvent) || !isActiveAndEnabled()) return;
    RotateHighlight(explosion.position);
    DoAlphaCycleAnimation(explosion.position, explosion.duration);
}

// Reads _gameData without a check, so callers must have made sure it is set, as UpdateHighlight
// does. Layers other than 1 and 2 are not dimmed.
float HighlightBehaviour::LayerFactor() const {
    if (_layerIndex == 2) return _gameData->EnemiesThirdLayerHighlightCoefficient();
    if (_layerIndex == 1) return _gameData->EnemiesSecondLayerHighlightCoefficient();
    return 1.0f;
}

void HighlightBehaviour::UpdateHighlight(Engine::Vector2 point) {
    if (_gameData == nullptr) return;
    const Engine::Vector2 origin = transform().position().xy();
    const float distance = Engine::Vector2::Distance(origin, point);

    const GameTemplate::Gameplay::EnemiesSpawner* spawner = _enemiesSpawner.get();
    const float crowd = spawner != nullptr ? static_cast<float>(spawner->Counter()) : 0.0f;
    const float farthest = _gameData->EnemiesHighlightMaxDistance();
    // With a coefficient of 1 and a farthest distance of 10, no enemies give 5 + 10 = 15 and four
    // give 5 + 2 = 7; a huge crowd approaches 5. The added 1 keeps an empty crowd from dividing by
    // zero.
    const float max = _gameData->EnemiesHighlightMaxDistanceCoefficient() * (0.5f * farthest + farthest / (crowd + 1.0f));
    const float min = _gameData->EnemiesHighlightMinDistance();
    // The ends are swapped so that near means bright: with min 2 and max 7, a distance of 4.5
    // gives 0.5.
    float alpha = Engine::Mathf::InverseLerp(max, min, Engine::Mathf::Clamp(distance, min, max));
    // Applied before the obstacle test, so a layer factor of 0 also saves the cast.
    alpha *= LayerFactor();
    // An obstacle only matters to a glow that would show: no cast for the rest.
    if (alpha != 0.0f && Engine::Physics2D::Raycast(origin, point - origin, distance, _obstaclesLayer)) alpha = 0.0f;
    SetAlpha(alpha);
    // Turned even at alpha 0, so the glow already faces the point when it becomes visible.
    RotateHighlight(point);
}

void HighlightBehaviour::RotateHighlight(Engine::Vector2 point) {
    Engine::Render::SpriteRenderer* glow = _highlightRenderer.get();
    if (glow == nullptr) return;
    const Engine::Vector2 delta = point - transform().position().xy();
    glow->transform().angle(std::atan2(delta.y, delta.x) * Engine::Mathf::Rad2Deg - kUpOffsetDegrees);
}

void HighlightBehaviour::DoAlphaCycleAnimation(Engine::Vector2 point, float duration) {
    Engine::Render::SpriteRenderer* glow = _highlightRenderer.get();
    if (glow == nullptr || _gameData == nullptr) return;
    // Tested before Kill, so a distant burst leaves a running flash alone.
    if (Engine::Vector2::Distance(transform().position().xy(), point) > _gameData->EnemiesHighlightExplosionMaxDistance()) {
        return;
    }
    // The old tween has to end first, or it would go on writing its own alpha beside the new one.
    _flash.Kill();
    SetAlpha(1.0f);
    _flash = Engine::Tweens::To([glow] { return glow->color().a; },
                                [glow](float alpha) { SetAlphaOf(*glow, alpha); },
                                0.0f, duration)
                 .SetTarget(*glow);
}

void HighlightBehaviour::SetAlpha(float alpha) {
    if (Engine::Render::SpriteRenderer* glow = _highlightRenderer.get()) SetAlphaOf(*glow, alpha);
}

}  // namespace GameTemplate::Scripts::Gameplay
