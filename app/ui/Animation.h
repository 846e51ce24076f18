#pragma once
// Animation: the tween routines that move screens and popups on and off the
// screen. All of them run on unscaled time, so they play while the game is
// paused (a popup over a level-up pause). Each tween is tied to its target:
// if the target's object is destroyed first, the tween dies with it and the
// callback is not called. Callbacks are optional (empty: none) and run from
// the tween step on the main thread.

#include <functional>

#include "engine/core/Math.h"

namespace Engine::UI {
class Image;
class RectTransform;
}  // namespace Engine::UI

namespace GameTemplate::UI {

class Animation {
public:
    Animation() = delete;

    // Sets the colour to `from` now and tweens it linearly to `to`.
    static void FadeColor(Engine::UI::Image& image, Engine::Color from, Engine::Color to, float duration,
                          std::function<void()> onFinishedCallback);
    // From zero to 1.1, 0.95 and 1.0 of the current local scale, a third of
    // `duration` each, with the tween library's default ease.
    static void ZoomInBounced(Engine::UI::RectTransform& layoutRect, float duration,
                              std::function<void()> onFinishedCallback);
    // To 1.1 of the current local scale and then to zero, half of `duration`
    // each. The scale is not restored: the object is meant to be destroyed.
    static void ZoomOutBounced(Engine::UI::RectTransform& layoutRect, float duration,
                               std::function<void()> onFinishedCallback);
};

}  // namespace GameTemplate::UI
