#pragma once
// What a colour, alpha or fill tween needs of its target. Sprites, images
// and text labels implement these so that Tweens::ColorTo, Tweens::Fade and
// Tweens::Fill can animate them without knowing their class.
//
// A tween calls these on the main thread only, and only while the target is
// alive: when the implementing object derives from Engine::Object, its
// tweens die with it and never call into it again.

#include "engine/core/Math.h"

namespace Engine {

class IColorTweenable {
public:
    virtual ~IColorTweenable() = default;
    [[nodiscard]] virtual Color TweenColor() const = 0;
    virtual void TweenColor(Color value) = 0;
};

// A fill amount, nominally 0..1 (a progress bar, a radial timer).
class IFillTweenable {
public:
    virtual ~IFillTweenable() = default;
    [[nodiscard]] virtual float TweenFill() const = 0;
    virtual void TweenFill(float value) = 0;
};

}  // namespace Engine
