#pragma once
// LoadingScreenController: the screen that covers a navigation. Show fades
// its background from transparent to opaque over half the minimal duration,
// Hide fades it back over the other half, so a navigation shows it for at
// least the minimal duration.

#include "app/ui/ScreenController.h"
#include "engine/core/Math.h"

namespace Engine::UI {
class Image;
}

namespace GameTemplate::UI {

class LoadingScreenController final : public ScreenController {
public:
    struct Definition {
        Engine::WeakRef<Engine::UI::Image> background;
        float minimalDuration = 1.0f;  // seconds
        Engine::Color transparentColor{0.0f, 0.0f, 0.0f, 0.0f};
        Engine::Color opaqueColor{0.0f, 0.0f, 0.0f, 1.0f};
    };

    explicit LoadingScreenController(Definition definition);

    void Show(std::function<void()> onShown) override;
    void Hide(std::function<void()> onHidden) override;

private:
    Engine::WeakRef<Engine::UI::Image> _background;
    float _minimalDuration;
    Engine::Color _transparentColor;
    Engine::Color _opaqueColor;
};

}  // namespace GameTemplate::UI
