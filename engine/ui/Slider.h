#pragma once
// Slider: a value between minValue and maxValue, shown by a fill rectangle
// and a handle, set by pressing or dragging along it.
//
// The fill rectangle is stretched from the start of its parent to the
// value; the handle is anchored at the value on its parent. Pressing or
// dragging sets the value from the pointer's place along the handle's
// parent (else the fill's parent, else the slider itself). Setting the
// value clamps it (and rounds it with wholeNumbers); onValueChanged is
// raised with the new value whenever it changes, also when code sets it.

#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class Slider final : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    [[nodiscard]] RectTransform* fillRect() const { return m_fillRect.get(); }
    void fillRect(RectTransform* value);
    [[nodiscard]] RectTransform* handleRect() const { return m_handleRect.get(); }
    void handleRect(RectTransform* value);
    [[nodiscard]] Direction direction() const { return m_direction; }
    void direction(Direction value);

    [[nodiscard]] float minValue() const { return m_minValue; }
    void minValue(float value);
    [[nodiscard]] float maxValue() const { return m_maxValue; }
    void maxValue(float value);
    [[nodiscard]] bool wholeNumbers() const { return m_wholeNumbers; }
    void wholeNumbers(bool value);

    [[nodiscard]] float value() const { return m_value; }
    void value(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    // 0..1 between minValue and maxValue (0 when they are equal).
    [[nodiscard]] float normalizedValue() const;
    void normalizedValue(float value);

    [[nodiscard]] UIEvent<float>& onValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    void Set(float newValue, bool notify);
    [[nodiscard]] float ClampValue(float input) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    [[nodiscard]] bool reversed() const;
    [[nodiscard]] int axis() const;

    WeakRef<RectTransform> m_fillRect;
    WeakRef<RectTransform> m_handleRect;
    Direction m_direction = Direction::LeftToRight;
    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    UIEvent<float> m_onValueChanged;
};

}  // namespace Engine::UI
