#pragma once
// HudsManager: shows a hit-point bar over every active HUD target.
//
// While enabled it listens for HudTargetStateChanged on the shared bus: an
// activation shows a bar for the target (the target object's UnitBehaviour
// gives its hit points; without one the bar has none), a deactivation takes
// the target's bar away, in the same frame. A second activation of a target
// with a bar, and a deactivation of one without, change nothing.
//
// Bars are objects of the bar pool, each with a HudTransform and a HudHp;
// the pool is a borrowed scene reference, and an object missing either part
// still counts as the target's bar. Without a pool no bar is shown.

#include <unordered_map>

#include "engine/core/Component.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/units/IHpBarTarget.h"
#include "game/records/HudTargetStateChanged.h"
#include "game/records/IHudTarget.h"

namespace GameTemplate::Gameplay::UI::BotsHUD {

struct HudsManagerDef {
    SceneObjectPool* hudPool = nullptr;
};

class HudsManager final : public Engine::Component {
public:
    explicit HudsManager(HudsManagerDef def = {});

    // Takes a bar for `id` unless it has one; the targets are borrowed.
    void ShowHUD(int id, IHudTarget* transformTarget, IHpBarTarget* hpBarTarget);
    // Gives the bar of `id` back to the pool, if it has one.
    void HideHUD(int instanceId);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHudTargetStateChanged(Events::Gameplay::HudTargetStateChanged& record);

    Engine::WeakRef<SceneObjectPool> _hudPool;
    std::unordered_map<int, Engine::WeakRef<Engine::GameObject>> _activeHuds;
};

}  // namespace GameTemplate::Gameplay::UI::BotsHUD
