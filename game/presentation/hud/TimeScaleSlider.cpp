/*
 * Ties a slider and its label to the engine's global time scale, from the subscription in Start to
 * its removal in OnDestroy.
 */
#include "game/presentation/hud/TimeScaleSlider.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"

namespace GameTemplate::Scripts::Utility {

void TimeScaleSlider::Start() {
    // The time scale outlives the round that set it: show the one in force.
    const float timeScale = Engine::Time::timeScale();
    if (Engine::UI::Slider* slider = _slider.get()) {
        // Set silently, so that no listener takes the initial value for a change.
        slider->SetValueWithoutNotify(timeScale);
        slider->onValueChanged().AddListener<&TimeScaleSlider::OnSliderChangeValue>(*this);
    }
    // The silent set does not reach OnSliderChangeValue, so the label is written here.
    ShowValue(timeScale);
}

void TimeScaleSlider::OnDestroy() {
    if (Engine::UI::Slider* slider = _slider.get()) {
        // The slider may outlive this component and must not call it afterwards.
        slider->onValueChanged().RemoveListener<&TimeScaleSlider::OnSliderChangeValue>(*this);
    }
}

void TimeScaleSlider::OnSliderChangeValue(float timeValue) {
    Engine::Time::timeScale(timeValue);
    ShowValue(timeValue);
}

void TimeScaleSlider::ShowValue(float timeValue) {
    if (Engine::UI::Text* label = _label.get()) label->text(fmt::format("Debug Time Scale = {:.2f}", timeValue));
}

}  // namespace GameTemplate::Scripts::Utility
