/*
 * Builds the fades and bouncing zooms that interface elements appear and vanish with. Each routine
 * prepares a tween or a sequence of scale steps, attaches the caller's callback to its end and
 * returns at once, while the tween system does the moving afterwards.
 */
#include "app/ui/Animation.h"

#include <utility>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace GameTemplate::UI {
namespace {

template <class Handle>
void WhenFinished(Handle& handle, std::function<void()> callback) {
    // An empty std::function is not registered, because calling one throws std::bad_function_call.
    if (callback) handle.OnComplete(std::move(callback));
}

}  // namespace

void Animation::FadeColor(Engine::UI::Image& image, Engine::Color from, Engine::Color to, float duration,
                          std::function<void()> onFinishedCallback) {
    image.color(from);
    Engine::Tween fade = Engine::Tweens::ColorTo(image, to, duration).SetEase(Engine::Ease::Linear).SetUnscaledTime();
    WhenFinished(fade, std::move(onFinishedCallback));
}

void Animation::ZoomInBounced(Engine::UI::RectTransform& layoutRect, float duration,
                              std::function<void()> onFinishedCallback) {
    Engine::Transform& target = layoutRect.transform();
    // Read before the scale is zeroed, since each step is a multiple of it: an element resting at
    // 2 goes 0, 2.2, 1.9, 2. The element must therefore be at its resting scale when this is
    // called, not partway through another zoom.
    const Engine::Vector3 scale = target.localScale();
    target.localScale(Engine::Vector3::zero());
    const float step = duration / 3.0f;
    Engine::Sequence zoom = Engine::Tweens::NewSequence()
                                .Append(Engine::Tweens::Scale(target, scale * 1.1f, step))
                                .Append(Engine::Tweens::Scale(target, scale * 0.95f, step))
                                .Append(Engine::Tweens::Scale(target, scale, step))
                                .SetTarget(target)
                                .SetUnscaledTime();
    WhenFinished(zoom, std::move(onFinishedCallback));
}

void Animation::ZoomOutBounced(Engine::UI::RectTransform& layoutRect, float duration,
                               std::function<void()> onFinishedCallback) {
    Engine::Transform& target = layoutRect.transform();
    const Engine::Vector3 scale = target.localScale();
    // For a duration of 0.3 the element grows for 0.15 seconds and shrinks to nothing in the other
    // 0.15.
    const float step = duration / 2.0f;
    Engine::Sequence zoom = Engine::Tweens::NewSequence()
                                .Append(Engine::Tweens::Scale(target, scale * 1.1f, step))
                                .Append(Engine::Tweens::Scale(target, Engine::Vector3::zero(), step))
                                .SetTarget(target)
                                .SetUnscaledTime();
    WhenFinished(zoom, std::move(onFinishedCallback));
}

}  // namespace GameTemplate::UI
