/*
 * Edits a timeline through its handle. Append, Join and Insert share Add, which vets the tween,
 * then the sequence, and leaves the placement to SequenceCore; intervals and callbacks need only
 * the sequence check. The handle's reference is weak, so each call has to lock it anew.
 */
#include "engine/tween/Sequence.h"

#include <stdexcept>

#include "engine/tween/detail/SequenceCore.h"

namespace Engine {
namespace {

// Null tells the caller to skip a sequence that is gone or dead; only a live one that has advanced
// throws. The unchecked downcast requires a handle made for a SequenceCore.
std::shared_ptr<detail::SequenceCore> BuildableSequence(const std::weak_ptr<detail::TweenCore>& handle) {
    auto core = std::static_pointer_cast<detail::SequenceCore>(handle.lock());
    if (!core || !core->IsAlive()) return nullptr;
    if (core->HasAdvanced()) throw std::logic_error("A sequence can't be changed once it has started");
    return core;
}

}  // namespace

Sequence& Sequence::Add(Placement placement, float seconds, const Tween& tween) {
    const auto added = tween.m_core.lock();
    if (!added || !added->IsAlive()) return *this;
    // Tested before the sequence is looked at, so a nested or started tween throws even when the
    // sequence is dead.
    if (added->IsNested()) throw std::logic_error("A tween can belong to one sequence only");
    if (added->HasAdvanced()) throw std::logic_error("A tween that has started can't be added to a sequence");
    const auto sequence = BuildableSequence(m_core);
    if (!sequence) {
        added->Kill();
        return *this;
    }
    switch (placement) {
        case Placement::End: sequence->Append(added); break;
        case Placement::WithLast: sequence->Join(added); break;
        case Placement::At: sequence->Insert(seconds, added); break;
    }
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) { return Add(Placement::End, 0.0f, tween); }

Sequence& Sequence::Join(const Tween& tween) { return Add(Placement::WithLast, 0.0f, tween); }

Sequence& Sequence::Insert(float seconds, const Tween& tween) { return Add(Placement::At, seconds, tween); }

Sequence& Sequence::AppendInterval(float seconds) {
    // A negative interval counts as 0, so it can't pull the end of the timeline back.
    if (const auto sequence = BuildableSequence(m_core)) sequence->AppendInterval(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const auto sequence = BuildableSequence(m_core)) sequence->AppendCallback(std::move(callback));
    return *this;
}

float Sequence::Duration() const {
    const auto core = m_core.lock();
    // There is no liveness check: the length stays readable for as long as the core exists.
    return core ? static_cast<float>(core->Duration()) : 0.0f;
}

}  // namespace Engine
