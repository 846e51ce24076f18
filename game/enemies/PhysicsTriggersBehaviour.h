#pragma once
// PhysicsTriggersBehaviour: runs its object's designer-configured actions
// when a trigger contact begins with a collider on one of its layers; the
// usual action is DestroyThis, which leaves a fire puff where the object was
// (for GameData.ExplosionFireDuration) and destroys the object.
//
// GameData and the explosion service come by injection (the service is
// optional: without it there is no puff). Actions run from the contact
// notification, after the physics step.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "game/core/IExplosionService.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Gameplay {

class PhysicsTriggersBehaviour;

// One action of the list; it gets the behaviour that runs it.
using TriggerAction = std::function<void(PhysicsTriggersBehaviour& behaviour)>;

struct PhysicsTriggersBehaviourDef {
    // The layers whose colliders set the actions off.
    Engine::LayerMask layerMask;
    std::vector<TriggerAction> triggerActions;
};

class PhysicsTriggersBehaviour final : public Engine::Component {
public:
    explicit PhysicsTriggersBehaviour(PhysicsTriggersBehaviourDef def = {});

    void Construct(const Scripts::GameData::GameData& gameData, Scripts::Utility::IExplosionService* explosionService);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    void DestroyThis();

protected:
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    Engine::LayerMask _layerMask;
    std::vector<TriggerAction> _triggerActions;
    const Scripts::GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<Scripts::Utility::IExplosionService> _explosionService;
};

}  // namespace GameTemplate::Gameplay
