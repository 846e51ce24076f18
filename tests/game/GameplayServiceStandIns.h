#pragma once
// The gameplay installer creates its scene services as soon as the scene is
// composed, so a test round that leaves some of them out gets inert ones:
// found by the installer, on an inactive object that never runs.

#include "engine/core/Scene.h"
#include "game/core/RestartButton.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/player/InputHandler.h"
#include "game/player/UnitsHandler.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/ExplosionService.h"
#include "game/progression/BonusManager.h"

namespace Tests {

// Call last while building the scene, after the services the test does use.
inline void AddMissingGameplayServices(Engine::Scene& scene) {
    Engine::GameObject& standIns = scene.CreateGameObject("GameplayServiceStandIns");
    standIns.SetActive(false);
    const auto addIfMissing = [&]<class T>(auto&&... args) {
        if (scene.FindObjectOfType<T>(true) == nullptr) standIns.AddComponent<T>(args...);
    };
    namespace Gameplay = GameTemplate::Gameplay;
    namespace Scripts = GameTemplate::Scripts;
    addIfMissing.template operator()<Gameplay::UnitsHandler>(Gameplay::UnitsHandlerDef{});
    addIfMissing.template operator()<Scripts::Utility::CameraShaker>();
    addIfMissing.template operator()<Scripts::Gameplay::CameraFollow>(Scripts::Gameplay::CameraFollowDef{});
    addIfMissing.template operator()<Gameplay::Input::InputHandler>();
    addIfMissing.template operator()<Scripts::Gameplay::BonusManager>();
    addIfMissing.template operator()<Gameplay::RestartButton>();
    addIfMissing.template operator()<Gameplay::EnemiesSpawner>();
    addIfMissing.template operator()<Scripts::Utility::ExplosionService>();
}

}  // namespace Tests
