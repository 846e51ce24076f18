#pragma once
// HudTransform: keeps a bar of the heads-up display over its target. After
// all frame updates it puts the bar at the target's screen point through the
// main camera, raised by the target's Offset in the bar's canvas units
// (Offset x the bar's world scale in pixels; interface world space is screen
// pixels, so under an unscaled parent it is plain pixels). Without a target, a main camera, or once the
// target is gone, the bar stays where it is.

#include "engine/core/Component.h"
#include "game/records/IHudTarget.h"

namespace GameTemplate::Scripts::Gameplay::UI {

class HudTransform final : public Engine::Component {
public:
    // Borrowed; nullptr clears it.
    void SetTarget(GameTemplate::Gameplay::IHudTarget* target) { _hudTarget = target; }

protected:
    void LateUpdate() override;

private:
    Engine::WeakRef<GameTemplate::Gameplay::IHudTarget> _hudTarget;
};

}  // namespace GameTemplate::Scripts::Gameplay::UI
