#pragma once
// HudTarget: marks a unit for a hit-point bar. Each time its object becomes
// active it announces itself on the shared bus (HudTargetStateChanged with
// IsActive true) and each time it becomes inactive, or goes away, it
// announces the end (IsActive false); so a pooled enemy gets its bar
// whenever it is taken from its pool and loses it when it goes back.

#include "engine/core/Component.h"
#include "game/records/IHudTarget.h"

namespace GameTemplate::Gameplay {

struct HudTargetDef {
    // Screen pixels of the bar above the object's position.
    float offset = 0.0f;
};

class HudTarget final : public Engine::Component, public IHudTarget {
public:
    explicit HudTarget(HudTargetDef def = {}) : _offset(def.offset) {}

    [[nodiscard]] Engine::Vector3 Position() const override;
    [[nodiscard]] float Offset() const override { return _offset; }
    [[nodiscard]] int InstanceId() const override { return GetInstanceID(); }

protected:
    void OnEnable() override { Announce(true); }
    void OnDisable() override { Announce(false); }

private:
    void Announce(bool isActive);

    float _offset;
};

}  // namespace GameTemplate::Gameplay
