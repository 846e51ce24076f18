#pragma once
// EnemiesCounterLayers: a debug read-out of the spawner's counts. Every
// frame its four labels show "All enemies = N" and "Enemies on 1st / 2nd /
// 3rd layer = N" from the spawner's Counter and per-layer counts.
//
// The spawner comes by injection (without one the labels keep their text);
// the labels are borrowed, and a missing one is skipped.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace GameTemplate::Gameplay {
class EnemiesSpawner;
}

namespace GameTemplate::Scripts::Gameplay::UI {

struct EnemiesCounterLayersDef {
    Engine::UI::Text* counterLabel = nullptr;
    Engine::UI::Text* counterFirstLayerLabel = nullptr;
    Engine::UI::Text* counterSecondLayerLabel = nullptr;
    Engine::UI::Text* counterThirdLayerLabel = nullptr;
};

class EnemiesCounterLayers final : public Engine::Component {
public:
    explicit EnemiesCounterLayers(EnemiesCounterLayersDef def = {});

    void Construct(GameTemplate::Gameplay::EnemiesSpawner* enemiesSpawner);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

protected:
    void Update() override;

private:
    Engine::WeakRef<Engine::UI::Text> _counterLabel;
    Engine::WeakRef<Engine::UI::Text> _counterFirstLayerLabel;
    Engine::WeakRef<Engine::UI::Text> _counterSecondLayerLabel;
    Engine::WeakRef<Engine::UI::Text> _counterThirdLayerLabel;
    Engine::WeakRef<GameTemplate::Gameplay::EnemiesSpawner> _enemiesSpawner;
};

}  // namespace GameTemplate::Scripts::Gameplay::UI
