#include "game/presentation/hud/TimeScaleSlider.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"

namespace GameTemplate::Scripts::Utility {

void TimeScaleSlider::Start() {
    if (Engine::UI::Slider* slider = _slider.get()) {
        slider->onValueChanged().AddListener<&TimeScaleSlider::OnSliderChangeValue>(*this);
    }
}

void TimeScaleSlider::OnDestroy() {
    if (Engine::UI::Slider* slider = _slider.get()) {
        slider->onValueChanged().RemoveListener<&TimeScaleSlider::OnSliderChangeValue>(*this);
    }
}

void TimeScaleSlider::OnSliderChangeValue(float timeValue) {
    Engine::Time::timeScale(timeValue);
    if (Engine::UI::Text* label = _label.get()) label->text(fmt::format("Debug Time Scale = {:.2f}", timeValue));
}

}  // namespace GameTemplate::Scripts::Utility
