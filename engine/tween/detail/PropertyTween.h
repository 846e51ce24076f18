#pragma once
// detail::PropertyTween: a tween of one value from its start to its end
// value along an ease. detail::ValueTween<T> reads and writes the value
// through a getter and a setter.

#include <functional>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/detail/TweenCore.h"

namespace Engine::detail {

class PropertyTween : public TweenCore {
public:
    explicit PropertyTween(double duration) : m_duration(duration) {}

    Ease ease = kDefaultEase;

    [[nodiscard]] double Duration() const override { return m_duration; }

protected:
    // `progress` is the eased progress: exactly 1 at the end, and outside
    // 0..1 where the ease overshoots.
    virtual void Apply(float progress) = 0;

private:
    void Render(double loopTime) override {
        Apply(loopTime >= m_duration ? 1.0f : Evaluate(ease, static_cast<float>(loopTime / m_duration)));
    }

    double m_duration;
};

template <class T>
class ValueTween final : public PropertyTween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, double duration)
        : PropertyTween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(endValue) {}

private:
    void OnStart() override { m_start = m_getter(); }
    void Apply(float progress) override {
        // a + (b - a) * 1 can miss b by a rounding error; the end is exact.
        m_setter(progress == 1.0f ? m_end : m_start + (m_end - m_start) * progress);
    }

    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_start{};
    T m_end;
};

}  // namespace Engine::detail
