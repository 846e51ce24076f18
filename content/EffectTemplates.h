#pragma once
// The templates of the six pooled visual effects the explosion service
// places: short bursts of light drawn above the units, readable on the dark
// arena. Each effect's root carries the particle system whose duration is
// the effect's own length (the service's default when a caller gives none);
// every particle has died by then. The player's weapons carry two effects
// of their own, at the end of the laser and around the shockwave.

#include "engine/core/Prefab.h"

namespace Content::EffectTemplates {

// An explosive enemy's blast: a white flash, a shockwave ring, fire and
// sparks; 0.6 s.
[[nodiscard]] Engine::PrefabRef Explosion();
// Any other enemy's death: a small pop in the enemies' red; 0.4 s.
[[nodiscard]] Engine::PrefabRef ExplosionSimple();
// A fire puff where a bullet or a rocket ends; 0.25 s.
[[nodiscard]] Engine::PrefabRef ExplosionFire();
// The electric sparks on an enemy struck by the laser or lightning: a blue
// glow with small bolts; 0.25 s.
[[nodiscard]] Engine::PrefabRef Lighting();
// A short pink beam flash upwards with sparks at its foot; 0.3 s.
[[nodiscard]] Engine::PrefabRef Laser();
// A homing rocket's burst: a golden ring and sparks; 0.25 s.
[[nodiscard]] Engine::PrefabRef HomingRocket();

// Where the laser's beam ends: pink sparks splashing up from a glow for as
// long as the effect is on (it loops).
[[nodiscard]] Engine::PrefabRef LaserImpact();
// The shockwave's burst around the player: a white flash and a ring that
// grows to `radius`, with sparks flying out; 0.6 s.
[[nodiscard]] Engine::PrefabRef Shockwave(float radius);

}  // namespace Content::EffectTemplates
