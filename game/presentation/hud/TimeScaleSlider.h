#pragma once
// TimeScaleSlider: a debug slider for the game's time scale. From Start
// until it is destroyed, every change of the slider's value sets the time
// scale to it and shows "Debug Time Scale = " with two decimals ("1.26" for
// 1.257). At Start both show the time scale in force, which may be one an
// earlier round's slider set. The slider's range is the designer's. Both parts are borrowed; a
// missing label is skipped.

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace GameTemplate::Scripts::Utility {

struct TimeScaleSliderDef {
    Engine::UI::Text* label = nullptr;
    Engine::UI::Slider* slider = nullptr;
};

class TimeScaleSlider final : public Engine::Component {
public:
    explicit TimeScaleSlider(TimeScaleSliderDef def = {}) : _label(def.label), _slider(def.slider) {}

    void OnSliderChangeValue(float timeValue);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowValue(float timeValue);

    Engine::WeakRef<Engine::UI::Text> _label;
    Engine::WeakRef<Engine::UI::Slider> _slider;
};

}  // namespace GameTemplate::Scripts::Utility
