#pragma once
// LoadingScreenController: the screen that covers a navigation. Show fades
// its background from transparent to opaque over half the minimal duration,
// Hide fades it back over the other half, so a navigation shows it for at
// least the minimal duration.
//
// It may carry a message, asked for at each Show (none: its labels stay
// empty): a title and a line of details that fade in and out with the
// background, such as how the round before ended.

#include <functional>
#include <optional>
#include <string>

#include "app/ui/ScreenController.h"
#include "engine/core/Math.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace GameTemplate::UI {

class LoadingScreenController final : public ScreenController {
public:
    struct Message {
        std::string title;
        std::string details;
    };

    struct Definition {
        Engine::WeakRef<Engine::UI::Image> background;
        float minimalDuration = 1.0f;  // seconds
        Engine::Color transparentColor{0.0f, 0.0f, 0.0f, 0.0f};
        Engine::Color opaqueColor{0.0f, 0.0f, 0.0f, 1.0f};
        Engine::WeakRef<Engine::UI::Text> title;
        Engine::WeakRef<Engine::UI::Text> details;
        std::function<std::optional<Message>()> message;
    };

    explicit LoadingScreenController(Definition definition);

    void Show(std::function<void()> onShown) override;
    void Hide(std::function<void()> onHidden) override;

private:
    // The labels' alpha to `alpha` over `duration`.
    void FadeMessage(float alpha, float duration) const;

    Engine::WeakRef<Engine::UI::Image> _background;
    float _minimalDuration;
    Engine::Color _transparentColor;
    Engine::Color _opaqueColor;
    Engine::WeakRef<Engine::UI::Text> _title;
    Engine::WeakRef<Engine::UI::Text> _details;
    std::function<std::optional<Message>()> _message;
};

}  // namespace GameTemplate::UI
