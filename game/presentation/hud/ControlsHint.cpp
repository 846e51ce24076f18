#include "game/presentation/hud/ControlsHint.h"

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerRecords.h"
#include "game/player/InputHandler.h"

namespace GameTemplate::Gameplay::UI {

ControlsHint::ControlsHint(ControlsHintDef def) : _label(def.label) {}

void ControlsHint::Construct(Input::InputHandler* inputHandler) { _inputHandler = inputHandler; }

void ControlsHint::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.TryResolve<Input::InputHandler>());
}

void ControlsHint::Start() {
    Engine::UI::Text* label = _label.get();
    if (label == nullptr) return;
    _shown = PlayerRecords::Get().roundsPlayed == 0;
    label->gameObject().SetActive(_shown);
    if (_shown) label->text(Engine::Platform::IsMobile(Engine::Platform::Current().kind) ? kMobileText : kDesktopText);
}

void ControlsHint::Update() {
    const Input::InputHandler* input = _inputHandler.get();
    if (!_shown || _fading || input == nullptr) return;
    if (input->Direction() != Engine::Vector2::zero()) _moved += Engine::Time::deltaTime();
    if (_moved < kMovingSeconds) return;
    _fading = true;
    Engine::UI::Text* label = _label.get();
    if (label == nullptr) return;
    const Engine::WeakRef<ControlsHint> self(this);
    Engine::Tweens::Fade(*label, 0.0f, kFadeSeconds).OnComplete([self] {
        if (!self) return;
        self->_shown = false;
        if (Engine::UI::Text* faded = self->_label.get()) faded->gameObject().SetActive(false);
    });
}

}  // namespace GameTemplate::Gameplay::UI
