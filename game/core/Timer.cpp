/*
 * Turns a round's time budget into a victory: Start computes the budget, Update spends it frame by
 * frame, and Win ends the round and leaves FireEvent to follow later. InjectDependencies has to
 * come before Start, which otherwise finds no tuning record and switches the timer off. Update and
 * Win share _timerActive; Win clears it, so later frames return at once and the victory is counted
 * one time.
 */
#include "game/core/Timer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/routines/DelayedCalls.h"
#include "events/EventBus.h"
#include "game/core/RoundSummary.h"
#include "game/core/SessionSettings.h"
#include "game/records/CountdownTimerFinished.h"
#include "game/records/RoundWon.h"

namespace GameTemplate::Scripts::Utility {
namespace {

constexpr float kFinishedEventDelay = 2.0f;

}  // namespace

using Gameplay::SessionSettings;

Timer::Timer(TimerDef def)
    : _labelText(std::move(def.labelText)),
      _victoryText(std::move(def.victoryText)),
      _timerLabel(def.timerLabel),
      _victoryLabel(def.victoryLabel) {}

void Timer::Construct(const GameData::GameData& gameData) { _gameData = &gameData; }

void Timer::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>());
}

void Timer::Start() {
    if (Engine::UI::Text* label = _victoryLabel.get()) label->gameObject().SetActive(false);
    if (_gameData == nullptr) {
        _timerActive = false;
        return;
    }
    // With the default 120 s and 30 s per victory, two stored victories give 120 + 30 * 2 = 180 s.
    _currentTime = _gameData->CountdownTime() +
                   _gameData->CountdownTimeAddPerVictory() * static_cast<float>(SessionSettings::GetVictory());
    Gameplay::RoundSummary::RoundStarted(_currentTime);
}

void Timer::Update() {
    if (!_timerActive) return;
    _currentTime -= Engine::Time::deltaTime();
    // Tested before the label is drawn, so a negative remainder does not reach floor and fmod.
    if (_currentTime <= 0.0f) {
        Win();
        return;
    }
    ShowCountdown();
}

void Timer::ShowCountdown() {
    Engine::UI::Text* label = _timerLabel.get();
    if (label == nullptr) return;
    // For 119.5 s the quotient 1.99 floors to 1 and the remainder 59.5 floors to 59, which prints
    // 01:59.
    const auto minutes = static_cast<int>(std::floor(_currentTime / 60.0f));
    const auto seconds = static_cast<int>(std::floor(std::fmod(_currentTime, 60.0f)));
    label->text(fmt::format("{}{:02}:{:02}", _labelText, minutes, seconds));
}

void Timer::Win() {
    _currentTime = 0.0f;
    _timerActive = false;
    if (Engine::UI::Text* label = _victoryLabel.get()) {
        label->gameObject().SetActive(true);
        label->text(_victoryText);
    }
    // Stored before the next round exists, so that round already counts it.
    SessionSettings::SetVictory(SessionSettings::GetVictory() + 1);
    Gameplay::RoundSummary::RoundWon();
    QModules::EventsManager::EventBus::singleton().Send(
        QModules::EventsManager::MakeEvent<Events::Gameplay::RoundWon>());
    Engine::Invoke(*this, "FireEvent", kFinishedEventDelay, [this] { FireEvent(); });
}

void Timer::FireEvent() {
    QModules::EventsManager::EventBus::singleton().Send(
        QModules::EventsManager::MakeEvent<Events::Gameplay::CountdownTimerFinished>());
}

}  // namespace GameTemplate::Scripts::Utility
