/*
 * Copies the spawner's counts into text labels by polling every frame, so it needs no records from
 * the bus and keeps no counts of its own. Injection sets the spawner, and Update reads it through
 * a weak reference.
 */
#include "game/presentation/hud/EnemiesCounterLayers.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/di/DiContainer.h"
#include "game/enemies/EnemiesSpawner.h"

namespace GameTemplate::Scripts::Gameplay::UI {
namespace {

// Takes the text by value so that the freshly formatted string can be moved into the label instead
// of copied.
void Show(const Engine::WeakRef<Engine::UI::Text>& label, std::string text) {
    if (Engine::UI::Text* target = label.get()) target->text(std::move(text));
}

}  // namespace

EnemiesCounterLayers::EnemiesCounterLayers(EnemiesCounterLayersDef def)
    : _counterLabel(def.counterLabel),
      _counterFirstLayerLabel(def.counterFirstLayerLabel),
      _counterSecondLayerLabel(def.counterSecondLayerLabel),
      _counterThirdLayerLabel(def.counterThirdLayerLabel) {}

void EnemiesCounterLayers::Construct(GameTemplate::Gameplay::EnemiesSpawner* enemiesSpawner) {
    _enemiesSpawner = enemiesSpawner;
}

void EnemiesCounterLayers::InjectDependencies(Engine::Di::DiContainer& container) {
    // TryResolve lets a scene without a spawner work: the pointer may be null, and Update checks
    // for that.
    Construct(container.TryResolve<GameTemplate::Gameplay::EnemiesSpawner>());
}

void EnemiesCounterLayers::Update() {
    const GameTemplate::Gameplay::EnemiesSpawner* spawner = _enemiesSpawner.get();
    // This also covers a spawner destroyed after injection; the labels then keep the last counts
    // shown.
    if (spawner == nullptr) return;
    Show(_counterLabel, fmt::format("All enemies = {}", spawner->Counter()));
    Show(_counterFirstLayerLabel, fmt::format("Enemies on 1st layer = {}", spawner->CounterFirstLayer()));
    Show(_counterSecondLayerLabel, fmt::format("Enemies on 2nd layer = {}", spawner->CounterSecondLayer()));
    Show(_counterThirdLayerLabel, fmt::format("Enemies on 3rd layer = {}", spawner->CounterThirdLayer()));
}

}  // namespace GameTemplate::Scripts::Gameplay::UI
