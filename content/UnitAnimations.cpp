#include "content/UnitAnimations.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Content::UnitAnimations {
namespace {

constexpr float kBounceSeconds = 0.25f;
constexpr float kBounceSquash = 0.2f;

}  // namespace

Engine::Render::AnimationClip Idle() {
    return {"enemy_idle", 0.0f, false,
            [](Engine::GameObject& object, float) { object.transform().localScale(Engine::Vector3::one()); }};
}

// It ends where it began, so a bounce cut short by the next leaves no squash.
Engine::Render::AnimationClip Bounce() {
    return {"enemy_bounce", kBounceSeconds, false, [](Engine::GameObject& object, float t) {
                const float squash = kBounceSquash * std::sin(Engine::Mathf::PI * std::fmin(t, 1.0f));
                object.transform().localScale({1.0f + squash, 1.0f - squash, 1.0f});
            }};
}

}  // namespace Content::UnitAnimations
