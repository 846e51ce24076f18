/*
 * Turns a trigger contact into a run through a configurable list of actions. OnTriggerEnter2D
 * filters by layer and passes this component to each action, which lets an action call DestroyThis
 * on it.
 */
#include "game/enemies/PhysicsTriggersBehaviour.h"

#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"

namespace GameTemplate::Gameplay {

using Scripts::GameData::GameData;
using Scripts::Utility::ExplosionType;
using Scripts::Utility::IExplosionService;

PhysicsTriggersBehaviour::PhysicsTriggersBehaviour(PhysicsTriggersBehaviourDef def)
    : _layerMask(def.layerMask), _triggerActions(std::move(def.triggerActions)) {}

void PhysicsTriggersBehaviour::Construct(const GameData& gameData, IExplosionService* explosionService) {
    _gameData = &gameData;
    _explosionService = explosionService;
}

void PhysicsTriggersBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData>(), container.TryResolve<IExplosionService>());
}

void PhysicsTriggersBehaviour::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!_layerMask.Contains(other.gameObject().layer())) return;
    for (const TriggerAction& action : _triggerActions) {
        // An empty std::function throws when called, so an unfilled entry in the list is skipped.
        if (action) action(*this);
    }
}

void PhysicsTriggersBehaviour::DestroyThis() {
    IExplosionService* effects = _explosionService.get();
    // The puff needs the service and also GameData for its duration; without either, the object is
    // still destroyed.
    if (effects != nullptr && _gameData != nullptr) {
        effects->StartEffect(ExplosionType::ExplosionFire, transform().position(), _gameData->ExplosionFireDuration());
    }
    Engine::Destroy(gameObject());
}

}  // namespace GameTemplate::Gameplay
