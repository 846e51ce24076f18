#pragma once
// HighlightBehaviour: a glow on an enemy that brightens as the player comes
// near, turned so that its up side faces the player, and that flashes
// towards a nearby burst.
//
// With mode Update (or All), every physics step: the glow's alpha is 1 at
// EnemiesHighlightMinDistance from the player or nearer and falls linearly
// to 0 at a far distance that shrinks as the crowd grows:
// coefficient x (0.5 x max + max / (live enemies + 1)) with the
// EnemiesHighlightMax... values of GameData. The back layers dim it (layer 1
// by EnemiesSecondLayerHighlightCoefficient, layer 2 by
// EnemiesThirdLayerHighlightCoefficient), and an obstacle between the enemy
// and the player puts it out. Without a player nothing changes.
// With mode OnEvent (or All), an ExplosionEvent within
// EnemiesHighlightExplosionMaxDistance turns the glow towards the burst,
// sets it to full and fades it out over the record's duration of game time
// (a newer flash replaces a running one). A pooled, inactive enemy ignores
// bursts.
//
// GameData (required), the units handler and the spawner come by injection
// (without a spawner the crowd counts as empty). The glow renderer is a
// borrowed part of the enemy; without it nothing is shown. Listens on the
// shared bus from Start until destroyed.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/data/GameData.h"
#include "game/enemies/IDepthLayered.h"
#include "game/records/ExplosionEvent.h"

namespace GameTemplate::Gameplay {
class EnemiesSpawner;
class UnitsHandler;
}  // namespace GameTemplate::Gameplay

namespace GameTemplate::Scripts::Gameplay {

enum class HighlightMode : std::uint8_t { None = 0, Update = 1, OnEvent = 2, All = 3 };

struct HighlightBehaviourDef {
    // What hides the player from the enemy.
    Engine::LayerMask obstaclesLayer;
    Engine::Render::SpriteRenderer* highlightRenderer = nullptr;
    HighlightMode mode = HighlightMode::All;
};

class HighlightBehaviour final : public Engine::Component, public GameTemplate::Gameplay::IDepthLayered {
public:
    explicit HighlightBehaviour(HighlightBehaviourDef def = {});

    void Construct(const GameData::GameData& gameData, GameTemplate::Gameplay::UnitsHandler* unitsHandler,
                   GameTemplate::Gameplay::EnemiesSpawner* enemiesSpawner);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // Sets the glow's alpha for a player at `point` and turns it there.
    void UpdateHighlight(Engine::Vector2 point);
    // Turns the glow about the depth axis so that its up side faces `point`.
    void RotateHighlight(Engine::Vector2 point);
    // The flash of a burst at `point`; nothing beyond the explosion distance.
    void DoAlphaCycleAnimation(Engine::Vector2 point, float duration);

    [[nodiscard]] int LayerIndex() const override { return _layerIndex; }
    void LayerIndex(int value) override { _layerIndex = value; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnExplosion(Events::Gameplay::ExplosionEvent& explosion);
    [[nodiscard]] bool Runs(HighlightMode part) const;
    [[nodiscard]] float LayerFactor() const;
    void SetAlpha(float alpha);

    Engine::LayerMask _obstaclesLayer;
    Engine::WeakRef<Engine::Render::SpriteRenderer> _highlightRenderer;
    HighlightMode _mode;
    const GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<GameTemplate::Gameplay::UnitsHandler> _unitsHandler;
    Engine::WeakRef<GameTemplate::Gameplay::EnemiesSpawner> _enemiesSpawner;
    int _layerIndex = 0;
    Engine::Tween _flash;
};

}  // namespace GameTemplate::Scripts::Gameplay
