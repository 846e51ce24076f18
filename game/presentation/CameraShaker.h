#pragma once
// CameraShaker: gives the camera (the object it sits on) a short random roll.
//
// Before its first frame it remembers the camera's rotation and starts
// listening for WeaponLevelUp on the shared bus (until it is destroyed).
// ShakeCamera() rolls the camera every frame to a random angle within
// +-CameraShakeMagnitude degrees about the depth axis for CameraShakeDuration
// seconds of game time, then puts the remembered rotation back. Several
// shakes may run at once. A level-up stops all of them at their next frame,
// also while the game is paused (a shake waits for frames, not for game
// time), so the skill choice is never shown through a tilted camera.
//
// GameData is injected (Construct); without it a shake does nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "game/core/data/GameData.h"
#include "game/records/WeaponLevelUp.h"

namespace GameTemplate::Scripts::Utility {

class CameraShaker final : public Engine::Component {
public:
    void Construct(const GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // Starts ShakeCamera() on this shaker.
    void Shake();
    // The shake routine. Start it on this shaker (StartRoutine(shaker,
    // shaker.ShakeCamera())): owned by a component that goes away first, it
    // would stop with the camera still rolled.
    [[nodiscard]] Engine::Routine ShakeCamera();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnWeaponLevelUp(Events::Gameplay::WeaponLevelUp& levelUp);

    Engine::Quaternion _originalRotation;
    const GameData::GameData* _gameData = nullptr;
    bool _shouldStop = false;
};

}  // namespace GameTemplate::Scripts::Utility
