/*
 * Covers a navigation by fading in a background with two optional labels, and uncovers it again.
 * The caller's callback hangs on the background's fade alone; the labels fade beside it.
 */
#include "app/ui/LoadingScreenController.h"

#include <utility>

#include "app/ui/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameTemplate::UI {

LoadingScreenController::LoadingScreenController(Definition definition)
    : _background(std::move(definition.background)),
      _minimalDuration(definition.minimalDuration),
      _transparentColor(definition.transparentColor),
      _opaqueColor(definition.opaqueColor),
      _title(std::move(definition.title)),
      _details(std::move(definition.details)),
      _message(std::move(definition.message)) {}

void LoadingScreenController::Show(std::function<void()> onShown) {
    // A missing function and an empty result both clear the labels, so the text of an earlier Show
    // does not stay.
    const std::optional<Message> message = _message ? _message() : std::nullopt;
    if (Engine::UI::Text* title = _title.get()) title->text(message ? message->title : "");
    if (Engine::UI::Text* details = _details.get()) details->text(message ? message->details : "");
    // A zero duration sets the alpha at once, which gives the fade on the next line a transparent
    // start.
    FadeMessage(0.0f, 0.0f);
    FadeMessage(1.0f, _minimalDuration * 0.5f);
    Animation::FadeColor(*_background, _transparentColor, _opaqueColor, _minimalDuration * 0.5f, std::move(onShown));
}

void LoadingScreenController::Hide(std::function<void()> onHidden) {
    FadeMessage(0.0f, _minimalDuration * 0.5f);
    // Expects Show to have finished: FadeColor first sets the background to the opaque colour,
    // whatever it was. With a minimal duration of 1 this fade takes 0.5 seconds.
    Animation::FadeColor(*_background, _opaqueColor, _transparentColor, _minimalDuration * 0.5f, std::move(onHidden));
}

void LoadingScreenController::FadeMessage(float alpha, float duration) const {
    for (Engine::UI::Text* label : {_title.get(), _details.get()}) {
        if (label == nullptr) continue;
        if (duration <= 0.0f) {
            Engine::Color color = label->color();
            color.a = alpha;
            label->color(color);
        } else {
            Engine::Tweens::Fade(*label, alpha, duration).SetEase(Engine::Ease::Linear).SetUnscaledTime();
        }
    }
}

}  // namespace GameTemplate::UI
