#pragma once
// The animation clips every unit's Animator plays: a resting pose and the
// squash and stretch of a hit (the "enemy_bounce" trigger of UnitBehaviour).

#include "engine/render/Animator.h"

namespace Content::UnitAnimations {

Engine::Render::AnimationClip Idle();
Engine::Render::AnimationClip Bounce();

}  // namespace Content::UnitAnimations
