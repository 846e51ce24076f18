#pragma once
// HitFlash: the player's own sign of a hit. Each time the player is hurt
// its body sprite glows towards `flashColor` and fades back to its own
// colour over `duration` seconds of unscaled time, so a hit reads even in
// slow motion and a run of hits never holds the tint. The sprite is
// borrowed; its colour when the flash starts is the one it returns to.

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace GameTemplate::Events::Gameplay {
class UnitHurt;
}

namespace GameTemplate::Scripts::Utility {

struct HitFlashDef {
    Engine::Render::SpriteRenderer* sprite = nullptr;
    Engine::Color flashColor{1.0f, 0.45f, 0.45f, 1.0f};
    float duration = 0.18f;
};

class HitFlash final : public Engine::Component {
public:
    explicit HitFlash(HitFlashDef def);

    // 1 at the hit, falling to 0 when the flash is over.
    [[nodiscard]] float Strength() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnUnitHurt(Events::Gameplay::UnitHurt& record);
    void Apply();

    Engine::WeakRef<Engine::Render::SpriteRenderer> _sprite;
    Engine::Color _flashColor;
    float _duration;
    Engine::Color _restColor = Engine::Color::white();
    float _left = 0.0f;
};

}  // namespace GameTemplate::Scripts::Utility
