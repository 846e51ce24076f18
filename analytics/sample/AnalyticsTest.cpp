#include "analytics/sample/AnalyticsTest.h"

#include <utility>

#include "analytics/AnalyticsModule.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace QModules::Analytics {
namespace {

// The references are weak, so controls that are gone or were never set are skipped.
void SetUsable(const Engine::WeakRef<Engine::UI::CanvasGroup>& controls, bool usable, float unusableAlpha) {
    if (!controls) return;
    controls->interactable(usable);
    controls->alpha(usable ? 1.0f : unusableAlpha);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, std::string text) {
    if (label) label->text(std::move(text));
}

}  // namespace

AnalyticsTest::AnalyticsTest(Definition definition)
    : m_startControls(std::move(definition.startControls)),
      m_reportControls(std::move(definition.reportControls)),
      m_endPointLabel(std::move(definition.endPointLabel)),
      m_blockLabel(std::move(definition.blockLabel)),
      m_unusableAlpha(definition.unusableAlpha) {}

void AnalyticsTest::OnEnable() {
    AnalyticsModule::AddTracker(m_tracker);
    RefreshControls();
    RefreshLabels();
}

void AnalyticsTest::OnDisable() {
    // A routine stopped with the component does not reach its own reset of the flag; left set, it
    // would make StartAnalytics refuse every later start.
    m_isStarting = false;
    AnalyticsModule::RemoveTracker(m_tracker);
}

void AnalyticsTest::Update() { RefreshControls(); }

void AnalyticsTest::StartAnalytics() {
    // A second start while one runs would report the levels twice.
    if (m_isStarting || AnalyticsModule::isInitialized()) return;
    Engine::StartRoutine(*this, RunStart());
}

Engine::Routine AnalyticsTest::RunStart() {
    m_isStarting = true;
    RefreshControls();
    const Engine::Task<bool> start = AnalyticsModule::Initialize();
    const bool started = co_await start;
    m_isStarting = false;
    RefreshControls();
    // A failed start has logged why; reporting now would only add errors.
    if (!started) co_return;
    m_tracker.TrackLevelStart();
    m_tracker.TrackLevelEnd();
}

void AnalyticsTest::Quit() { Engine::Runtime::Current().RequestQuit(); }

void AnalyticsTest::TrackLevelStart() { m_tracker.TrackLevelStart(); }

void AnalyticsTest::TrackLevelEnd() { m_tracker.TrackLevelEnd(); }

void AnalyticsTest::SwitchBlockEvents() {
    m_tracker.SwitchBlockEvents();
    RefreshLabels();
}

void AnalyticsTest::ShowAllUserData() {
    for (const auto& [key, value] : AnalyticsModule::GetAllUserData()) Engine::Log::Info(key + ": " + value.ToText());
}

void AnalyticsTest::SwitchEndPoint() {
    m_tracker.SwitchEndPoint();
    RefreshLabels();
}

void AnalyticsTest::RefreshControls() {
    const bool initialized = AnalyticsModule::isInitialized();
    SetUsable(m_startControls, !initialized && !m_isStarting, m_unusableAlpha);
    SetUsable(m_reportControls, initialized, m_unusableAlpha);
}

// The labels change only through this component's own operations, so they are refreshed there and
// on enabling, not every frame.
void AnalyticsTest::RefreshLabels() {
    SetText(m_endPointLabel, "Endpoint: " + ToString(m_tracker.endPoint()));
    SetText(m_blockLabel, m_tracker.interruptionToken().isActive() ? "Unblock events" : "Block events");
}

}  // namespace QModules::Analytics
