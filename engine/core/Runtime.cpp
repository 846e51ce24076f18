#include "engine/core/Runtime.h"

#include <stdexcept>

#include "engine/core/Random.h"

namespace Engine {
namespace {
Runtime* g_current = nullptr;
}

std::size_t detail::NewSystemSlot() {
    static std::size_t next = 0;
    return next++;
}

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : m_clock(options.clockMode, options.frameStep) {
    // Throwing before the assignment leaves the existing Runtime registered; the destructor does
    // not run for the failed one.
    if (g_current != nullptr) throw std::logic_error("only one Runtime may exist at a time");
    g_current = this;
    Random::InitState(options.seed);
    m_scenes.OnSceneLoaded([this](Scene&) { m_clock.MarkLevelLoaded(); });
}

Runtime::~Runtime() {
    // Scenes unload while the systems still exist, and the systems then go from last to first.
    // g_current is cleared afterwards, so code run by either step can still call Current.
    m_scenes.UnloadAll();
    while (!m_systems.empty()) m_systems.pop_back();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (g_current == nullptr) throw std::logic_error("no Runtime exists");
    return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

IRuntimeSystem* Runtime::FindSystem(const std::type_info& type, std::size_t slot) const {
    const auto it = m_systemsByType.find(std::type_index(type));
    if (it == m_systemsByType.end()) return nullptr;
    if (slot >= m_systemsBySlot.size()) m_systemsBySlot.resize(slot + 1, nullptr);
    m_systemsBySlot[slot] = it->second;
    return it->second;
}

template <class Call>
void Runtime::ForEachSystem(Call&& call) {
    // Index walk: a system may create another system while it runs.
    for (size_t i = 0; i < m_systems.size(); ++i) call(*m_systems[i]);
}

void Runtime::Frame() {
    m_seam.BeginFrame(m_clock);
    m_profiler.BeginFrame();
    m_seam.TakeEvents();
    ForEachSystem([](IRuntimeSystem& s) { s.OnInput(); });
    Lifecycle& lifecycle = m_scenes.lifecycle();
    lifecycle.RunPendingStarts();
    while (m_clock.FixedStepDue()) {
        m_clock.BeginFixedStep();
        {
            const FrameProfiler::PhaseScope phase(m_profiler, FramePhase::FixedStepComponents);
            m_scenes.FixedUpdate();
        }
        {
            const FrameProfiler::PhaseScope phase(m_profiler, FramePhase::Physics);
            const float step = m_clock.fixedDeltaTime();
            ForEachSystem([step](IRuntimeSystem& s) { s.OnPhysicsStep(step); });
        }
        m_clock.EndFixedStep();
        lifecycle.RunPendingStarts();
    }
    lifecycle.RunPendingStarts();
    m_scenes.Update();
    ForEachSystem([](IRuntimeSystem& s) { s.OnAfterUpdate(); });
    m_scenes.LateUpdate();
    ForEachSystem([](IRuntimeSystem& s) { s.OnAfterLateUpdate(); });
    // The interface and the renderer charge their own phases.
    ForEachSystem([](IRuntimeSystem& s) { s.OnRender(); });
    m_scenes.EndOfFrame();
    ForEachSystem([](IRuntimeSystem& s) { s.OnEndOfFrame(); });
    {
        const FrameProfiler::PhaseScope phase(m_profiler, FramePhase::Recording);
        m_seam.EndFrame();
    }
    m_profiler.EndFrame();
    m_clock.WaitForTargetFrameRate();
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Runtime::RunFor(double seconds) {
    // The microsecond of slack absorbs rounding: if the clock reads 0.9999999 when 1.0 is due, no
    // extra frame runs.
    const double end = m_clock.unscaledTime() + seconds - 1e-6;
    while (m_clock.unscaledTime() < end) Frame();
}

void Runtime::NotifyApplicationPause(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    m_scenes.ForEachComponent([paused](Component& c) {
        if (c.isActiveAndEnabled()) Lifecycle::Guarded(c, [&c, paused] { ComponentDispatch::ApplicationPause(c, paused); });
    });
}

void Runtime::NotifyApplicationQuit() {
    if (m_quitNotified) return;
    // Set before the calls, so a component or handler that triggers quitting again returns at
    // once.
    m_quitNotified = true;
    m_scenes.ForEachComponent([](Component& c) {
        if (c.isActiveAndEnabled()) Lifecycle::Guarded(c, [&c] { ComponentDispatch::ApplicationQuit(c); });
    });
    for (auto& handler : m_quitHandlers) handler();
}

void Runtime::Fail(std::exception_ptr failure) {
    if (!m_failure) m_failure = std::move(failure);
    RequestQuit();
}

Clock& Time::clock() { return Runtime::Current().clock(); }

SceneManager& Scenes() { return Runtime::Current().scenes(); }

}  // namespace Engine
