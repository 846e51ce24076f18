#pragma once
// Timer: the round's countdown, its on-screen label and the victory.
//
// At start the countdown is CountdownTime + CountdownTimeAddPerVictory times
// the stored victories, and the victory label is hidden. Each frame the
// countdown loses the frame's game time (it follows the time scale) and the
// label shows the prefix, then whole minutes and seconds, each at least two
// digits ("Time = 01:59"). When it reaches zero the round is won: the
// countdown stops, the victory label shows the victory text, the stored
// victory counter grows by one (saved at once), and 2 s of game time later
// one CountdownTimerFinished goes out on the shared bus. The countdown label
// keeps its last text, which is never negative.
//
// GameData is injected (Construct); the labels are borrowed scene references
// and may be missing (nothing is shown then).

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Scripts::Utility {

struct TimerDef {
    Engine::UI::Text* timerLabel = nullptr;
    Engine::UI::Text* victoryLabel = nullptr;
    std::string labelText = "Time = ";
    std::string victoryText = "Victory!";
};

class Timer final : public Engine::Component {
public:
    explicit Timer(TimerDef def);

    void Construct(const GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowCountdown();
    void Win();
    void FireEvent();

    std::string _labelText;
    std::string _victoryText;
    Engine::WeakRef<Engine::UI::Text> _timerLabel;
    Engine::WeakRef<Engine::UI::Text> _victoryLabel;
    float _currentTime = 0.0f;
    bool _timerActive = true;
    const GameData::GameData* _gameData = nullptr;
};

}  // namespace GameTemplate::Scripts::Utility
