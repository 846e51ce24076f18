#pragma once
// LoadingScreenController: the screen that covers a navigation. Show fades
// its background from transparent to opaque over half the minimal duration,
// Hide fades it back over the other half, so a navigation shows it for at
// least the minimal duration.
//
// It may carry a message, asked for at each Show (none: its labels stay
// empty), such as how the round before ended: a title, a line of details, a
// highlight (the records the round beat) and the definition's hint, which
// fade in and out with the background. A message brings a minimal duration
// of its own (the results between two rounds are given time to be read):
// the screen fades in and out as fast as without one and holds the message
// in between, fully shown, for the rest of that time before the navigation
// goes on. While it holds, a key (an arrow, W A S D, Space, Return or Tab),
// a click or a tap cuts the hold short; the navigation then goes on at once.
// From Show to Hide a message also holds the game's time, so the round it
// reports on stands still behind it.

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
        std::string highlight;
        // Seconds the screen takes at least while it shows the message.
        float minimalDuration = 0.0f;
    };

    struct Definition {
        Engine::WeakRef<Engine::UI::Image> background;
        float minimalDuration = 1.0f;  // seconds
        Engine::Color transparentColor{0.0f, 0.0f, 0.0f, 0.0f};
        Engine::Color opaqueColor{0.0f, 0.0f, 0.0f, 1.0f};
        Engine::WeakRef<Engine::UI::Text> title;
        Engine::WeakRef<Engine::UI::Text> details;
        Engine::WeakRef<Engine::UI::Text> highlight;
        // Shown under a message: how to cut it short.
        Engine::WeakRef<Engine::UI::Text> hint;
        std::string hintText;
        std::function<std::optional<Message>()> message;
    };

    explicit LoadingScreenController(Definition definition);

    void Show(std::function<void()> onShown) override;
    void Hide(std::function<void()> onHidden) override;

    // True from a Show with a message until its hold is over.
    [[nodiscard]] bool holdingMessage() const { return static_cast<bool>(_onShown); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The labels' alpha to `alpha` over `duration`.
    void FadeMessage(float alpha, float duration) const;
    void HoldGameTime(bool hold);
    // Ends the hold: the navigation goes on.
    void FinishShow();
    [[nodiscard]] static bool ContinuePressed();

    Engine::WeakRef<Engine::UI::Image> _background;
    float _minimalDuration;
    Engine::Color _transparentColor;
    Engine::Color _opaqueColor;
    Engine::WeakRef<Engine::UI::Text> _title;
    Engine::WeakRef<Engine::UI::Text> _details;
    Engine::WeakRef<Engine::UI::Text> _highlight;
    Engine::WeakRef<Engine::UI::Text> _hint;
    std::string _hintText;
    std::function<std::optional<Message>()> _message;
    // Set while a message holds: called when the hold is over.
    std::function<void()> _onShown;
    bool _opaque = false;
    float _holdLeft = 0.0f;
    bool _holdingGameTime = false;
};

}  // namespace GameTemplate::UI
