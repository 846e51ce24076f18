#include "engine/tween/detail/SequenceCore.h"

#include <algorithm>
#include <utility>

namespace Engine::detail {
namespace {

// A point on the timeline: it "completes" when reached, which runs the
// callback through the ordinary completion path.
class CallbackPoint final : public TweenCore {
public:
    explicit CallbackPoint(std::function<void()> callback) { onComplete = std::move(callback); }
    [[nodiscard]] double Duration() const override { return 0.0; }

private:
    void Render(double /*loopTime*/) override {}
};

}  // namespace

void SequenceCore::Insert(double position, std::shared_ptr<TweenCore> tween) {
    position = std::max(0.0, position);
    tween->MarkNested();
    m_duration = std::max(m_duration, position + tween->Length());
    m_lastPosition = position;
    const auto after = std::upper_bound(m_items.begin(), m_items.end(), position,
                                        [](double p, const Item& item) { return p < item.position; });
    m_items.insert(after, Item{position, std::move(tween)});
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    Insert(m_duration, std::make_shared<CallbackPoint>(std::move(callback)));
}

void SequenceCore::Render(double loopTime) {
    // By index: nothing adds items once the sequence runs, but a callback may
    // end this sequence, after which it must not touch anything more.
    for (size_t i = 0; i < m_items.size() && IsAlive(); ++i) {
        m_items[i].tween->Goto(loopTime - m_items[i].position);
    }
}

void SequenceCore::OnLoopEnd() {
    for (const Item& item : m_items) item.tween->Restart();
}

}  // namespace Engine::detail
