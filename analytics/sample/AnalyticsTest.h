#pragma once
// AnalyticsTest: the logic of a screen for trying the analytics module by
// hand with the example tracker: start the module, report a level start or
// end, block session pauses, list all user data, switch the example
// tracker's endpoint and quit.
//
// The screen's buttons call the operations below; the component keeps the
// controls' usability in step with the module: the start controls only
// before the module is initialized (and not while a start runs), the level
// reports only after. Controls that cannot be used are faded.
//
// The component owns its example tracker and makes it one of the module's
// trackers while it is enabled (AnalyticsModule::AddTracker): its record and
// extra keys go with every event, and "Block events" really keeps a pause
// from pausing the session.

#include <string>

#include "analytics/sample/MyGameAnalyticsTracker.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace Engine::UI {
class CanvasGroup;
class Text;
}  // namespace Engine::UI

namespace QModules::Analytics {

class AnalyticsTest final : public Engine::Component {
public:
    struct Definition {
        // Usable only before the module is initialized.
        Engine::WeakRef<Engine::UI::CanvasGroup> startControls;
        // Usable only once it is.
        Engine::WeakRef<Engine::UI::CanvasGroup> reportControls;
        // Shows the example tracker's endpoint, and whether events are blocked.
        Engine::WeakRef<Engine::UI::Text> endPointLabel;
        Engine::WeakRef<Engine::UI::Text> blockLabel;
        float unusableAlpha = 0.35f;
    };

    explicit AnalyticsTest(Definition definition);

    // Initializes the module without a custom user id; once the start has
    // finished, and the module runs, reports a level start and end.
    void StartAnalytics();
    // Asks the application to end after this frame.
    void Quit();
    void TrackLevelStart();
    void TrackLevelEnd();
    // Flips the example tracker's interruption token.
    void SwitchBlockEvents();
    // One info line per entry of AnalyticsModule::GetAllUserData(): the key,
    // ": ", the value.
    void ShowAllUserData();
    void SwitchEndPoint();

    [[nodiscard]] MyGameAnalyticsTracker& tracker() { return m_tracker; }

protected:
    void OnEnable() override;
    // A start stopped with the component may be made again once it is back.
    void OnDisable() override;
    // The module may be started by anyone (the gameplay scene's spawner does),
    // so usability follows its state every frame.
    void Update() override;

private:
    Engine::Routine RunStart();
    void RefreshControls();
    void RefreshLabels();

    Engine::WeakRef<Engine::UI::CanvasGroup> m_startControls;
    Engine::WeakRef<Engine::UI::CanvasGroup> m_reportControls;
    Engine::WeakRef<Engine::UI::Text> m_endPointLabel;
    Engine::WeakRef<Engine::UI::Text> m_blockLabel;
    float m_unusableAlpha;
    MyGameAnalyticsTracker m_tracker;
    bool m_isStarting = false;
};

}  // namespace QModules::Analytics
