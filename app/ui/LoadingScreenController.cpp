#include "app/ui/LoadingScreenController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/ui/Animation.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameTemplate::UI {
namespace {

// Keys that move on; Escape, P and the hotkeys keep their own meanings.
constexpr std::array kContinueKeys{Engine::Input::Key::Left,  Engine::Input::Key::Right, Engine::Input::Key::Up,
                                   Engine::Input::Key::Down,  Engine::Input::Key::A,     Engine::Input::Key::D,
                                   Engine::Input::Key::W,     Engine::Input::Key::S,     Engine::Input::Key::Space,
                                   Engine::Input::Key::Return, Engine::Input::Key::Tab};

}  // namespace

LoadingScreenController::LoadingScreenController(Definition definition)
    : _background(std::move(definition.background)),
      _minimalDuration(definition.minimalDuration),
      _transparentColor(definition.transparentColor),
      _opaqueColor(definition.opaqueColor),
      _title(std::move(definition.title)),
      _details(std::move(definition.details)),
      _highlight(std::move(definition.highlight)),
      _hint(std::move(definition.hint)),
      _hintText(std::move(definition.hintText)),
      _message(std::move(definition.message)) {}

void LoadingScreenController::Show(std::function<void()> onShown) {
    const std::optional<Message> message = _message ? _message() : std::nullopt;
    if (Engine::UI::Text* title = _title.get()) title->text(message ? message->title : "");
    if (Engine::UI::Text* details = _details.get()) details->text(message ? message->details : "");
    if (Engine::UI::Text* highlight = _highlight.get()) highlight->text(message ? message->highlight : "");
    if (Engine::UI::Text* hint = _hint.get()) hint->text(message ? _hintText : "");
    const float fade = _minimalDuration * 0.5f;
    FadeMessage(0.0f, 0.0f);
    FadeMessage(1.0f, fade);
    if (!message) {
        Animation::FadeColor(*_background, _transparentColor, _opaqueColor, fade, std::move(onShown));
        return;
    }
    HoldGameTime(true);
    _onShown = onShown ? std::move(onShown) : [] {};
    _opaque = false;
    _holdLeft = std::max(message->minimalDuration - _minimalDuration, 0.0f);
    Animation::FadeColor(*_background, _transparentColor, _opaqueColor, fade,
                         [self = Engine::WeakRef(this)] {
                             if (self) self->_opaque = true;
                         });
}

void LoadingScreenController::Hide(std::function<void()> onHidden) {
    HoldGameTime(false);
    FadeMessage(0.0f, _minimalDuration * 0.5f);
    Animation::FadeColor(*_background, _opaqueColor, _transparentColor, _minimalDuration * 0.5f, std::move(onHidden));
}

void LoadingScreenController::Update() {
    // The message is read once it is fully shown: a key still held down
    // from the round does not skip it unseen.
    if (!_onShown || !_opaque) return;
    _holdLeft -= Engine::Time::unscaledDeltaTime();
    if (_holdLeft <= 0.0f || ContinuePressed()) FinishShow();
}

void LoadingScreenController::OnDestroy() { HoldGameTime(false); }

void LoadingScreenController::FinishShow() {
    std::function<void()> onShown = std::exchange(_onShown, nullptr);
    onShown();
}

bool LoadingScreenController::ContinuePressed() {
    const auto& input = Engine::Runtime::Current().System<Engine::Input::InputSystem>();
    if (std::ranges::any_of(kContinueKeys, [&input](Engine::Input::Key key) { return input.GetKeyDown(key); })) {
        return true;
    }
    return std::ranges::any_of(input.pointers().events(), [](const Engine::Input::PointerEvent& event) {
        return event.phase == Engine::Input::PointerPhase::Down;
    });
}

void LoadingScreenController::HoldGameTime(bool hold) {
    if (hold == _holdingGameTime) return;
    _holdingGameTime = hold;
    Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    if (runtime == nullptr) return;
    if (hold) {
        runtime->clock().AddGameTimeHold();
    } else {
        runtime->clock().RemoveGameTimeHold();
    }
}

void LoadingScreenController::FadeMessage(float alpha, float duration) const {
    for (Engine::UI::Text* label : {_title.get(), _details.get(), _highlight.get(), _hint.get()}) {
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
