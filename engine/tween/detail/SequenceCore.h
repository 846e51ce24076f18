#pragma once
// detail::SequenceCore: a timeline of nested tweens and callbacks, each
// placed at a position in seconds. The timeline itself has no ease.
//
// Within one step the nested tweens are moved in order of position (in the
// order they were added among equal positions), so a tween that ends in the
// step applies its end value before a later one on the same property reads
// its start value.

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenCore.h"

namespace Engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() = default;

    // Takes `tween` into the timeline at `position`; it must not have
    // advanced yet (checked by the handle).
    void Insert(double position, std::shared_ptr<TweenCore> tween);
    void Append(std::shared_ptr<TweenCore> tween) { Insert(m_duration, std::move(tween)); }
    // At the position of the tween, callback or interval added last.
    void Join(std::shared_ptr<TweenCore> tween) { Insert(m_lastPosition, std::move(tween)); }
    void AppendInterval(double seconds) {
        m_lastPosition = m_duration;
        m_duration += seconds;
    }
    void AppendCallback(std::function<void()> callback);

    [[nodiscard]] double Duration() const override { return m_duration; }

private:
    struct Item {
        double position;
        std::shared_ptr<TweenCore> tween;
    };

    void Render(double loopTime) override;
    void OnLoopEnd() override;

    std::vector<Item> m_items;  // ordered by position
    double m_duration = 0.0;
    double m_lastPosition = 0.0;
};

}  // namespace Engine::detail
