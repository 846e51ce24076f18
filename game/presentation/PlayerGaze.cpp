/*
 * Steers the eyes by picking a goal and gliding to it. Shot records only store a direction and
 * start a timer; Target weighs that against the body's velocity and facing, and LateUpdate moves
 * the eyes part of the way there each frame.
 */
#include "game/presentation/PlayerGaze.h"

#include "engine/core/Runtime.h"
#include "events/EventBus.h"
#include "game/records/WeaponFired.h"

namespace GameTemplate::Scripts::Utility {
namespace {

using QModules::EventsManager::Bind;
using QModules::EventsManager::EventBus;

// Slower than this the player counts as standing.
constexpr float kStandingSpeed = 0.5f;

}  // namespace

PlayerGaze::PlayerGaze(PlayerGazeDef def)
    : _bodySprite(def.bodySprite),
      _body(def.body),
      _eyes(def.eyes != nullptr ? &def.eyes->gameObject() : nullptr),
      _visorCentre(def.visorCentre),
      _reach(def.reach) {}

void PlayerGaze::OnEnable() { EventBus::singleton().AddListener(Bind<&PlayerGaze::OnWeaponFired>(this)); }

void PlayerGaze::OnDisable() { EventBus::singleton().RemoveListener(Bind<&PlayerGaze::OnWeaponFired>(this)); }

void PlayerGaze::OnWeaponFired(Events::Gameplay::WeaponFired& record) {
    if (record.weapon != Events::Gameplay::WeaponKind::Gun || record.shooter != GameData::UnitType::Player) return;
    // A zero direction gives nothing to look along, so the earlier look and its timer stay as they
    // are.
    if (record.direction == Engine::Vector2::zero()) return;
    _shotDirection = record.direction.normalized();
    _shotLookLeft = kShotLookTime;
}

Engine::Vector2 PlayerGaze::Target() const {
    const Engine::Render::SpriteRenderer* sprite = _bodySprite.get();
    const bool facingRight = sprite != nullptr && sprite->flipX();
    // Mirroring negates x only: a centre of (-0.2, 0.1) becomes (0.2, 0.1) when flipped.
    const Engine::Vector2 visor{facingRight ? -_visorCentre.x : _visorCentre.x, _visorCentre.y};
    Engine::Vector2 look{facingRight ? 1.0f : -1.0f, 0.0f};
    // A recent shot wins over movement, so the eyes stay on the shot even while the player runs
    // another way.
    if (_shotLookLeft > 0.0f) {
        look = _shotDirection;
    } else if (const Engine::Rigidbody2D* body = _body.get();
               body != nullptr && body->velocity().magnitude() > kStandingSpeed) {
        look = body->velocity().normalized();
    }
    return visor + look * _reach;
}

void PlayerGaze::LateUpdate() {
    const float step = Engine::Time::unscaledDeltaTime();
    _shotLookLeft -= step;
    Engine::GameObject* eyes = _eyes.get();
    if (eyes == nullptr) return;
    const Engine::Vector3 now = eyes->transform().localPosition();
    // Covers a share of the remaining distance: at 60 frames a second, 12 / 60 = 0.2 of it, so the
    // eyes slow down as they arrive. Depth is left untouched below.
    const Engine::Vector2 next = Engine::Vector2::Lerp(now.xy(), Target(), kGlideRate * step);
    eyes->transform().localPosition({next.x, next.y, now.z});
}

}  // namespace GameTemplate::Scripts::Utility
