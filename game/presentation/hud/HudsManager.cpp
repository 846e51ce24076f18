/*
 * Turns target state records into bars borrowed from a pool. OnHudTargetStateChanged reads a
 * record and calls ShowHUD or HideHUD. These share _activeHuds, which maps a target's instance id
 * to its bar and so decides whether there is anything to do.
 */
#include "game/presentation/hud/HudsManager.h"

#include "events/EventBus.h"
#include "game/core/units/UnitBehaviour.h"
#include "game/presentation/hud/HudHp.h"
#include "game/presentation/hud/HudTransform.h"

namespace GameTemplate::Gameplay::UI::BotsHUD {
namespace {

using QModules::EventsManager::Bind;
using QModules::EventsManager::EventBus;

// Room for a typical crowd before the map grows.
constexpr std::size_t kExpectedTargets = 20;

}  // namespace

HudsManager::HudsManager(HudsManagerDef def) : _hudPool(def.hudPool) { _activeHuds.reserve(kExpectedTargets); }

void HudsManager::OnEnable() {
    EventBus::singleton().AddListener(Bind<&HudsManager::OnHudTargetStateChanged>(this));
}

void HudsManager::OnDisable() {
    EventBus::singleton().RemoveListener(Bind<&HudsManager::OnHudTargetStateChanged>(this));
}

void HudsManager::OnHudTargetStateChanged(Events::Gameplay::HudTargetStateChanged& record) {
    IHudTarget* target = record.HudTarget();
    if (target == nullptr) return;
    const int id = target->InstanceId();
    // Comes before the target object is read, because the id alone finds the bar.
    if (!record.IsActive()) {
        HideHUD(id);
        return;
    }
    Engine::GameObject* object = record.TargetObject();
    ShowHUD(id, target, object != nullptr ? object->GetComponent<UnitBehaviour>() : nullptr);
}

void HudsManager::ShowHUD(int id, IHudTarget* transformTarget, IHpBarTarget* hpBarTarget) {
    // Checked before GetItem: a second bar for the same id would not enter the map, and HideHUD
    // could not return it.
    if (_activeHuds.contains(id)) return;
    SceneObjectPool* pool = _hudPool.get();
    Engine::GameObject* bar = pool != nullptr ? pool->GetItem() : nullptr;
    // No entry is made, so a later activation tries again.
    if (bar == nullptr) return;
    if (auto* place = bar->GetComponent<Scripts::Gameplay::UI::HudTransform>()) place->SetTarget(transformTarget);
    // Null is passed on too, which clears the target of a reused bar.
    if (auto* hp = bar->GetComponent<HudHp>()) hp->SetTarget(hpBarTarget);
    _activeHuds.emplace(id, bar);
}

void HudsManager::HideHUD(int instanceId) {
    const auto entry = _activeHuds.find(instanceId);
    if (entry == _activeHuds.end()) return;
    Engine::GameObject* bar = entry->second.get();
    SceneObjectPool* pool = _hudPool.get();
    // The bar is read first because erasing invalidates the iterator.
    _activeHuds.erase(entry);
    if (bar != nullptr && pool != nullptr) pool->ReturnItem(*bar);
}

}  // namespace GameTemplate::Gameplay::UI::BotsHUD
