#pragma once
// Making tweens. Each function starts a tween on the current runtime's
// TweenManager (std::logic_error without a runtime) and returns its handle.
// A tween runs for `duration` seconds (negative counts as 0) with the
// default ease (kDefaultEase) unless told otherwise:
//
//   Tweens::LocalMove(text.transform(), up, 1.0f).SetEase(Ease::OutQuad)
//       .OnComplete([&text] { Destroy(text.gameObject()); });
//
// Start values are read when the tween starts, after its delay, not when it
// is made. The target functions tie the tween to their target (see
// Tween::SetTarget): to the game object of a transform, and to the object
// that implements a tweenable interface when that is an Engine::Object;
// otherwise the caller keeps the target alive while the tween runs.

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweenable.h"

namespace Engine {

class Object;
class Transform;

template <class T>
concept TweenableValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

namespace detail {
// Defined for the four TweenableValue types.
template <class T>
Tween StartValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
}  // namespace detail

namespace Tweens {

// A value read by `getter` and written by `setter`, e.g. the alpha of a
// group; tie it to the object behind the value with SetTarget. The value
// type is what the getter returns: float, Vector2, Vector3 or Color.
template <class Getter, class Setter, class T = std::decay_t<std::invoke_result_t<Getter&>>>
    requires TweenableValue<T> && std::invocable<Setter&, T>
Tween To(Getter getter, Setter setter, std::type_identity_t<T> endValue, float duration) {
    return detail::StartValueTween<T>(std::move(getter), std::move(setter), endValue, duration);
}

// World position.
Tween Move(Transform& target, Vector3 endValue, float duration);
Tween LocalMove(Transform& target, Vector3 endValue, float duration);
// Local scale; the float form scales all three axes to `endValue`.
Tween Scale(Transform& target, Vector3 endValue, float duration);
Tween Scale(Transform& target, float endValue, float duration);
// Turns the local rotation about z from its current angle, read in
// -180..180 degrees, to `degrees` without wrapping (from 0, 360 is a full
// turn); the turns about x and y stay as they were at the start.
Tween LocalRotateZ(Transform& target, float degrees, float duration);

Tween ColorTo(IColorTweenable& target, Color endValue, float duration);
// The colour's alpha alone; the other channels are left to whoever sets them.
Tween Fade(IColorTweenable& target, float endAlpha, float duration);
Tween Fill(IFillTweenable& target, float endValue, float duration);

// An empty timeline to Append to; see Sequence.h.
Sequence NewSequence();

// See TweenManager.
int KillTweensOf(const Object& target, bool complete = false);
int KillTweensOf(const Transform& target, bool complete = false);

}  // namespace Tweens
}  // namespace Engine
