#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/CoreAllocator.h"
#include "engine/tween/detail/PropertyTween.h"
#include "engine/tween/detail/SequenceCore.h"

namespace Engine {
namespace {

TweenManager& Manager() { return Runtime::Current().System<TweenManager>(); }

template <class T>
Tween Start(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration,
            const Object* target) {
    TweenManager& manager = Manager();
    auto core = std::allocate_shared<detail::ValueTween<T>>(
        detail::CoreAllocator<detail::ValueTween<T>>(manager.coreMemory()), std::move(getter), std::move(setter),
        endValue, std::max(0.0f, duration));
    if (target != nullptr) core->BindTarget(*target);
    Tween handle(core);
    manager.Add(std::move(core));
    return handle;
}

// The object whose deletion ends tweens of an interface; none when the
// implementer is not an engine object.
template <class Interface>
const Object* LivenessOf(const Interface& target) {
    // A sideways cast: the interface is unrelated to Object, so only the run-time type can tell
    // whether the implementer is both.
    return dynamic_cast<const Object*>(&target);
}

// Maps 350 to -10 and leaves 180 as it is, so a turn from 350 to 10 covers 20 degrees instead of
// going back through 340.
float AngleAroundZ(const Transform& target) {
    const float degrees = target.localEulerAngles().z;
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

template <class T>
Tween detail::StartValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    return Start(std::move(getter), std::move(setter), endValue, duration, nullptr);
}

// The template's body is visible only here, so Tweens::To links against just these four. A type
// added to TweenableValue needs its own line.
template Tween detail::StartValueTween(std::function<float()>, std::function<void(float)>, float, float);
template Tween detail::StartValueTween(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween detail::StartValueTween(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween detail::StartValueTween(std::function<Color()>, std::function<void(Color)>, Color, float);

namespace Tweens {

Tween Move(Transform& target, Vector3 endValue, float duration) {
    return Start<Vector3>([&target] { return target.position(); }, [&target](Vector3 v) { target.position(v); },
                          endValue, duration, &target.gameObject());
}

Tween LocalMove(Transform& target, Vector3 endValue, float duration) {
    return Start<Vector3>([&target] { return target.localPosition(); },
                          [&target](Vector3 v) { target.localPosition(v); }, endValue, duration,
                          &target.gameObject());
}

Tween Scale(Transform& target, Vector3 endValue, float duration) {
    return Start<Vector3>([&target] { return target.localScale(); }, [&target](Vector3 v) { target.localScale(v); },
                          endValue, duration, &target.gameObject());
}

Tween Scale(Transform& target, float endValue, float duration) {
    return Scale(target, Vector3{endValue, endValue, endValue}, duration);
}

// Both lambdas share `otherAxes` through a shared pointer, because each std::function owns its own
// copy of its captures. The getter runs in OnStart, before the first Apply, so the setter finds
// the angles filled in.
Tween LocalRotateZ(Transform& target, float degrees, float duration) {
    // The other two angles are captured at the start, with the z angle.
    auto otherAxes = std::make_shared<Vector2>();
    return Start<float>(
        [&target, otherAxes] {
            const Vector3 euler = target.localEulerAngles();
            *otherAxes = {euler.x, euler.y};
            return AngleAroundZ(target);
        },
        [&target, otherAxes](float z) { target.localEulerAngles({otherAxes->x, otherAxes->y, z}); }, degrees,
        duration, &target.gameObject());
}

Tween ColorTo(IColorTweenable& target, Color endValue, float duration) {
    return Start<Color>([&target] { return target.TweenColor(); }, [&target](Color c) { target.TweenColor(c); },
                        endValue, duration, LivenessOf(target));
}

Tween Fade(IColorTweenable& target, float endAlpha, float duration) {
    return Start<float>([&target] { return target.TweenColor().a; },
                        [&target](float alpha) {
                            // Read afresh at each step, not captured at the start, so a change to
                            // the other channels during the fade survives.
                            Color c = target.TweenColor();
                            c.a = alpha;
                            target.TweenColor(c);
                        },
                        endAlpha, duration, LivenessOf(target));
}

Tween Fill(IFillTweenable& target, float endValue, float duration) {
    return Start<float>([&target] { return target.TweenFill(); }, [&target](float v) { target.TweenFill(v); },
                        endValue, duration, LivenessOf(target));
}

Sequence NewSequence() {
    TweenManager& manager = Manager();
    auto core = std::allocate_shared<detail::SequenceCore>(
        detail::CoreAllocator<detail::SequenceCore>(manager.coreMemory()));
    Sequence handle(core);
    manager.Add(std::move(core));
    return handle;
}

int KillTweensOf(const Object& target, bool complete) { return Manager().KillTweensOf(target, complete); }

int KillTweensOf(const Transform& target, bool complete) {
    // Transform tweens are bound to the game object, so that is what must be matched. Tweens from
    // ColorTo, Fade and Fill are bound to the implementing object instead.
    return Manager().KillTweensOf(target.gameObject(), complete);
}

}  // namespace Tweens
}  // namespace Engine
