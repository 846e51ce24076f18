#pragma once
// PlayerGaze: the player's eyes look where the player acts. For a moment
// after each of the player's gun shots they look along the shot, else
// along the way the player moves, else straight ahead.
//
// The eyes sit in the body's visor: `visorCentre` is the visor's place in
// the body when the body's picture is not mirrored (it faces left); when
// the body turns (its sprite flips), the visor is mirrored with it. Each
// frame the eyes glide (unscaled time) towards the visor's centre plus
// `reach` along the look. Body sprite, body and eyes are borrowed.

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace GameTemplate::Events::Gameplay {
class WeaponFired;
}

namespace GameTemplate::Scripts::Utility {

struct PlayerGazeDef {
    Engine::Render::SpriteRenderer* bodySprite = nullptr;
    Engine::Rigidbody2D* body = nullptr;
    Engine::Transform* eyes = nullptr;
    Engine::Vector2 visorCentre{};
    float reach = 0.05f;
};

class PlayerGaze final : public Engine::Component {
public:
    // How long the eyes follow a shot, in seconds.
    static constexpr float kShotLookTime = 0.6f;
    // How fast the eyes glide, in visor widths a second.
    static constexpr float kGlideRate = 12.0f;

    explicit PlayerGaze(PlayerGazeDef def);

    // Where the eyes are heading now, in the body's local plane.
    [[nodiscard]] Engine::Vector2 Target() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnWeaponFired(Events::Gameplay::WeaponFired& record);

    Engine::WeakRef<Engine::Render::SpriteRenderer> _bodySprite;
    Engine::WeakRef<Engine::Rigidbody2D> _body;
    Engine::WeakRef<Engine::GameObject> _eyes;
    Engine::Vector2 _visorCentre;
    float _reach;
    Engine::Vector2 _shotDirection;
    float _shotLookLeft = 0.0f;
};

}  // namespace GameTemplate::Scripts::Utility
