#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenCore.h"

namespace Engine {
namespace {

// Nested tweens are moved by their sequence; stepping them here too would advance them twice.
bool RunsOnItsOwn(const detail::TweenCore& tween) { return tween.IsAlive() && !tween.IsNested(); }

}  // namespace

TweenManager::TweenManager() : m_coreMemory(std::make_shared<std::pmr::unsynchronized_pool_resource>()) {}
TweenManager::~TweenManager() = default;

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) { m_tweens.push_back(std::move(tween)); }

template <class Match>
int TweenManager::KillMatching(Match&& match, bool complete) {
    int killed = 0;
    // By index and by copy: completion callbacks may start tweens, which
    // grows the list; those are not matched.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<detail::TweenCore> tween = m_tweens[i];
        if (!RunsOnItsOwn(*tween) || !match(*tween)) continue;
        if (complete) tween->Complete();
        tween->Kill();
        ++killed;
    }
    return killed;
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
    return KillMatching([&target](const detail::TweenCore& tween) { return tween.IsBoundTo(target); }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const detail::TweenCore&) { return true; }, complete);
}

size_t TweenManager::activeCount() const {
    return static_cast<size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& tween) { return RunsOnItsOwn(*tween); }));
}

void TweenManager::OnAfterLateUpdate() {
    const Clock& clock = Time::clock();
    const double scaled = clock.deltaTime();
    const double unscaled = clock.unscaledDeltaTime();
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The copy keeps the tween alive while its callbacks grow the list.
        const std::shared_ptr<detail::TweenCore> tween = m_tweens[i];
        if (!RunsOnItsOwn(*tween) || tween->paused) continue;
        try {
            tween->Advance(tween->unscaledTime ? unscaled : scaled);
        } catch (...) {
            Log::Exception(std::current_exception());
            // Finish already catches what completion callbacks throw. A getter or setter that
            // throws gets here, and killing the tween keeps it from throwing again every frame.
            tween->Kill();
        }
    }
    // Also drops tweens moved into a sequence since they were added; the sequence holds them now.
    std::erase_if(m_tweens, [](const auto& tween) { return !RunsOnItsOwn(*tween); });
}

}  // namespace Engine
