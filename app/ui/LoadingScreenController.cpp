#include "app/ui/LoadingScreenController.h"

#include <utility>

#include "app/ui/Animation.h"
#include "engine/ui/Image.h"

namespace GameTemplate::UI {

LoadingScreenController::LoadingScreenController(Definition definition)
    : _background(std::move(definition.background)),
      _minimalDuration(definition.minimalDuration),
      _transparentColor(definition.transparentColor),
      _opaqueColor(definition.opaqueColor) {}

void LoadingScreenController::Show(std::function<void()> onShown) {
    Animation::FadeColor(*_background, _transparentColor, _opaqueColor, _minimalDuration * 0.5f, std::move(onShown));
}

void LoadingScreenController::Hide(std::function<void()> onHidden) {
    Animation::FadeColor(*_background, _opaqueColor, _transparentColor, _minimalDuration * 0.5f, std::move(onHidden));
}

}  // namespace GameTemplate::UI
